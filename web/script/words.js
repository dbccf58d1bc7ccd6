// The page's own words, one table per language code. A language of the
// tool that has no table here gets the English one; the explanation itself
// is written by the tool in the language chosen.
const WORDS = {
  en: {
    title: 'Lossless-join test',
    tagline: 'Is the decomposition lossless under the functional dependencies? The tableau test (the chase), step by step.',
    language: 'Language',
    input: 'Input',
    hint: 'One schema per line (names separated by commas), a blank line, then one dependency per line (left -> right). Type, paste, open a file or drop one here.',
    open: 'Open a file…',
    example: 'Example',
    link: 'Link to this input',
    linklong: 'The input is too long for a link.',
    result: 'Result',
    download: 'Download:',
    report: 'the report',
    page: 'the explanation page',
    text: 'the explanation text',
    explanation: 'Explanation',
    frame: 'Explanation page',
    showpage: (size) => `Show the explanation page here (${size})`,
    textsummary: 'The explanation as text',
    footer: 'Runs entirely in this page: nothing is sent anywhere, and the page works offline.',
    lossless: 'Lossless',
    lossy: 'Lossy',
    undecided: 'Not decided',
    pending: 'Not decided yet',
    working: 'Working…',
    seconds: (n) => `Working… ${n} s`,
    explaining: 'Decided; writing the explanation…',
    memory: 'This input needs more memory than the browser gives this page, so it was not decided here. The lossless program decides it on a computer with more memory.',
    explainmemory: 'The explanation of this input needs more memory than the browser gives this page; the verdict and the report are complete.',
    failed: 'The computation failed: ',
    nofile: 'The file could not be read: ',
    file: (name, size) => `File ${name} (${size}).`,
    largefile: (name, size) => `File ${name} (${size}): only its beginning is shown here, and it cannot be edited; the result is for the whole file.`,
    fromlink: 'The input came with the link.',
    bytes: (n) => n < 1e3 ? `${n} bytes` : n < 1e6 ? `${(n / 1e3).toFixed(1)} kB` : `${(n / 1e6).toFixed(1)} MB`,
  },
  hu: {
    title: 'Veszteségmentes felbontás vizsgálata',
    tagline: 'Veszteségmentes-e a felbontás a funkcionális függőségek mellett? A tablómódszer (chase) lépésről lépésre.',
    language: 'Nyelv',
    input: 'Bemenet',
    hint: 'Soronként egy séma (a nevek vesszővel elválasztva), egy üres sor, majd soronként egy függőség (bal -> jobb). Írja be, illessze be, nyisson meg egy fájlt, vagy húzza ide.',
    open: 'Fájl megnyitása…',
    example: 'Példa',
    link: 'Hivatkozás erre a bemenetre',
    linklong: 'A bemenet túl hosszú egy hivatkozáshoz.',
    result: 'Eredmény',
    download: 'Letöltés:',
    report: 'az eredményfájl',
    page: 'a magyarázat oldala',
    text: 'a magyarázat szövege',
    explanation: 'Magyarázat',
    frame: 'A magyarázat oldala',
    showpage: (size) => `A magyarázat oldalának megjelenítése itt (${size})`,
    textsummary: 'A magyarázat szövegként',
    footer: 'Minden ebben az oldalban fut: semmit nem küld el sehova, és internet nélkül is működik.',
    lossless: 'Veszteségmentes',
    lossy: 'Veszteséges',
    undecided: 'Nincs eredmény',
    pending: 'Még nincs eredmény',
    working: 'Számolás…',
    seconds: (n) => `Számolás… ${n} mp`,
    explaining: 'Az eredmény kész; a magyarázat készül…',
    memory: 'Ehhez a bemenethez több memória kell, mint amennyit a böngésző ennek az oldalnak ad, ezért itt nem dönthető el. A lossless program több memóriájú gépen eldönti.',
    explainmemory: 'A magyarázathoz több memória kell, mint amennyit a böngésző ennek az oldalnak ad; az eredmény és az eredményfájl teljes.',
    failed: 'A számítás hibával leállt: ',
    nofile: 'A fájl nem olvasható: ',
    file: (name, size) => `Fájl: ${name} (${size}).`,
    largefile: (name, size) => `Fájl: ${name} (${size}): itt csak az eleje látszik, és nem szerkeszthető; az eredmény a teljes fájlra szól.`,
    fromlink: 'A bemenet a hivatkozással érkezett.',
    bytes: (n) => n < 1e3 ? `${n} bájt` : n < 1e6 ? `${(n / 1e3).toFixed(1)} kB` : `${(n / 1e6).toFixed(1)} MB`,
  },
};

// The word table for a language code.
function wordsfor(code) {
  return WORDS[code] || WORDS.en;
}

// The languages of the tool, in the order the menu offers them, by code
// and native name: the list in the tool's explanation, held here until
// the engine gives it.
const LANGUAGES = [{code: 'en', name: 'English'}, {code: 'hu', name: 'magyar'}];
