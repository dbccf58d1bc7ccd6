// The fastest order, depth first. It starts with the stage by blocks of
// rows (chase_blocks.cpp), where the rows can hold a bit per column; then
// the dependencies' groups are fed row by row, producers before their
// consumers, each group's first row being one whose schema holds most of
// its right side, so that merges go into the distinguished class (after
// the stage, a settled group feeds its first row only); each row filed is
// followed to the end of what it set off before the next row of the group
// is filed. A cell that joins the distinguished class is followed at once
// through the distinguished keys (spread), the commonest work, without the
// general filing; what is not of that kind goes back to it; the cells of
// one row that one agreement made distinguished are followed together.
// Merges of two non-distinguished classes wait until nothing else is
// left, since most are absorbed by then; past 2^20 of them waiting (see
// chase_work.cpp), they are made at once.

#include "chase/chase_work.h"

#include <algorithm>
#include <utility>

namespace lossless {

namespace {

// A dependency's group being fed to the filing, row by row: its rows, once
// started, and the next one to file. The feeds and the filings are one
// stack of work kept in two: a feed lies above the first `above` filings,
// so it is taken again once every filing made since its last row is done.
struct Feed {
  int32_t dependency = 0;
  bool started = false;
  std::vector<int32_t> rows;
  size_t next = 0;
  size_t above = 0;
};

// The cells of row in columns have just become distinguished: row is
// filed at once for the dependencies with one of them on the left whose
// other left cells in row are distinguished too, since it then meets
// their group's distinguished key. Where one of them is alone row meets
// nobody; the rest goes to the general filing. A dependency is looked at
// once for all the columns, which one agreement of a wide right side
// makes distinguished together.
void spread(ChaseWork& work, int32_t row, const std::vector<int32_t>& columns) {
  size_t r = static_cast<size_t>(row);
  if (++work.spreadmark == 0) {
    std::fill(work.spreadseen.begin(), work.spreadseen.end(), 0);
    work.spreadmark = 1;
  }
  const uint32_t mark = work.spreadmark;
  for (int32_t column : columns) {
    for (int32_t d : work.plan.withleft[static_cast<size_t>(column)]) {
      if (work.stopped) return;
      uint32_t& seen = work.spreadseen[static_cast<size_t>(d)];
      if (seen == mark) continue;
      seen = mark;
      bool distinguished = true, alone = false;
      for (int32_t c : work.plan.dependencies[static_cast<size_t>(d)].left) {
        int32_t k = work.tableau.classof(r, static_cast<size_t>(c));
        if (k == c) continue;
        distinguished = false;
        alone = k < 0;
        break;
      }
      if (alone) continue;
      if (!distinguished) {
        work.filings.push_back({row, d, column, column});
        continue;
      }
      if (KeyEntry* entry = work.keys.filedistinguished(static_cast<size_t>(d), row)) {
        agree(work, row, *entry, static_cast<size_t>(d));
      }
    }
  }
}

// Starts feeding dependency feed.dependency's group: its first row is
// filed at once.
void start(ChaseWork& work, Feed& feed) {
  feed.started = true;
  size_t d = static_cast<size_t>(feed.dependency);
  std::vector<int32_t>& rows = feed.rows;
  if (!work.blocks.empty()) {
    // After the first stage a group is equal on each right column or
    // holds no distinguished cell there. A settled group has nothing left
    // to do but meet the rows that join it, which its first row does.
    rows = blockgroup(work, d, work.settled[d]);
    if (rows.empty()) return;
    if (KeyEntry* entry = file(work, rows[0], d)) agree(work, rows[0], *entry, d);
    feed.next = 1;
    return;
  }
  rows = group(work.plan, d);
  if (rows.empty()) return;
  // The row whose schema holds most of the right side goes first: its
  // cells there are distinguished, and the others' join them.
  std::vector<int32_t> held(rows.size(), 0);
  for (int32_t c : work.plan.dependencies[d].right) {
    const int32_t* r = holdersbegin(work.plan, c);
    const int32_t* end = holdersend(work.plan, c);
    for (size_t k = 0; k < rows.size(); ++k) {
      while (r != end && *r < rows[k]) ++r;
      if (r != end && *r == rows[k]) ++held[k];
    }
  }
  size_t best = static_cast<size_t>(std::max_element(held.begin(), held.end()) - held.begin());
  std::swap(rows[0], rows[best]);
  if (KeyEntry* entry = file(work, rows[0], d)) agree(work, rows[0], *entry, d);
  feed.next = 1;
}

// The work to the fixpoint (or the stop), with groups still to feed.
void run(ChaseWork& work, std::vector<Feed>& feeds) {
  size_t nextputoff = 0;
  std::vector<int32_t> columns;
  if (work.spreadseen.size() != work.plan.dependencies.size()) {
    work.spreadseen.assign(work.plan.dependencies.size(), 0);
  }
  // The filings above the top feed's, the first to be done.
  size_t feedat = feeds.empty() ? 0 : feeds.back().above;
  while (!work.stopped) {
    if (!work.newlydistinguished.empty()) {
      // The row's cells on top came from one agreement most often.
      const int32_t row = work.newlydistinguished.back().row;
      columns.clear();
      while (!work.newlydistinguished.empty() && work.newlydistinguished.back().row == row) {
        columns.push_back(work.newlydistinguished.back().column);
        work.newlydistinguished.pop_back();
      }
      spread(work, row, columns);
      continue;
    }
    if (work.filings.size() > feedat) {
      Filing filing = work.filings.back();
      work.filings.pop_back();
      size_t d = static_cast<size_t>(filing.dependency);
      if (KeyEntry* entry = file(work, filing.row, d, filing.column, filing.columnclass)) {
        agree(work, filing.row, *entry, d);
      }
      continue;
    }
    if (!feeds.empty()) {
      Feed& feed = feeds.back();
      if (!feed.started) {
        start(work, feed);
        feedat = feed.above = work.filings.size();
      } else if (feed.next < feed.rows.size()) {
        int32_t row = feed.rows[feed.next++];
        size_t d = static_cast<size_t>(feed.dependency);
        if (KeyEntry* entry = file(work, row, d)) agree(work, row, *entry, d);
      } else {
        feeds.pop_back();
        feedat = feeds.empty() ? 0 : feeds.back().above;
      }
      continue;
    }
    if (nextputoff == work.putoff.size()) break;
    PutOff p = work.putoff[nextputoff++];
    size_t c = static_cast<size_t>(p.column);
    apply(work, static_cast<size_t>(p.dependency), p.partner,
          work.tableau.classof(static_cast<size_t>(p.partner), c), p.row,
          work.tableau.classof(static_cast<size_t>(p.row), c), p.column);
  }
}

// Every dependency's group to feed, as a stack: the first to be fed on
// top. A dependency fed before those that change its left columns would
// have its rows followed again through the ones fed after it, one change
// at a time.
std::vector<Feed> allfeeds(const ChaseWork& work) {
  std::vector<int32_t> order = producersfirst(work.plan);
  std::vector<Feed> feeds(order.size());
  for (size_t k = 0; k < order.size(); ++k) feeds[order.size() - 1 - k].dependency = order[k];
  return feeds;
}

}  // namespace

void chasefastest(ChaseWork& work) {
  chasebyblocks(work);
  std::vector<Feed> feeds = allfeeds(work);
  run(work, feeds);
}

void finishfastest(ChaseWork& work) {
  chasebyblocks(work);
  std::vector<Feed> feeds;
  if (!work.blocks.empty()) {
    // After the stage by blocks of rows every group is fed again from
    // what it left; the rows the pass order left to take are filed once
    // the feeds are done.
    std::vector<Filing> left;
    for (size_t d = 0; d < work.tofile.size(); ++d) {
      for (int32_t row : work.tofile[d]) left.push_back({row, static_cast<int32_t>(d), -1, -1});
    }
    work.filings.insert(work.filings.begin(), left.begin(), left.end());
    feeds = allfeeds(work);
  } else {
    // The rows left are fed as the groups are from the start, producers
    // before their consumers: taken the other way round, each consumer's
    // rows would be followed again through every producer after it.
    for (Feed& feed : allfeeds(work)) {
      std::vector<int32_t>& rows = work.tofile[static_cast<size_t>(feed.dependency)];
      if (rows.empty()) continue;
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
      feed.started = true;
      feed.rows.swap(rows);
      feeds.push_back(std::move(feed));
    }
  }
  work.tofile.clear();
  run(work, feeds);
}

void resumefastest(ChaseWork& work, int32_t row) {
  // At the fixpoint every agreement is made, so only the new row's cells
  // can agree anew: its distinguished ones, followed as those of a change.
  // The changes put off before were all made.
  work.putoff.clear();
  work.filings.clear();
  work.newlydistinguished.clear();
  work.stopped = muststop(work);
  // A column on no left side sets nothing off.
  const size_t r = static_cast<size_t>(row);
  for (const int32_t* c = work.tableau.schemabegin(r); c != work.tableau.schemaend(r); ++c) {
    if (!work.plan.withleft[static_cast<size_t>(*c)].empty()) {
      work.newlydistinguished.push_back({row, *c});
    }
  }
  std::vector<Feed> feeds;
  run(work, feeds);
}

}  // namespace lossless
