#pragma once
// The report's texts: a table of their own, which only the report's programs carry.

#include "texts/Catalogue.h"

namespace zq {

const Catalogue& reportCatalogue(Language language);

} // namespace zq
