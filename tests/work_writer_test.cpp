#include "writers/work_writer.h"
