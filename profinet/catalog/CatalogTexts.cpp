/*
 * Holds the built-in English captions and hints of the catalog dialog, numbered 2200 to 2207, and
 * registers them as the default texts for those numbers.
 */
#include "profinet/catalog/CatalogTexts.h"
#include "common/LangTexts.h"

namespace tess {

namespace {

const Default_Text kCatalogTexts[] = {
    {2200, u"PROFINET Devices Catalog"},
    {2201, u"PROFINET Devices Catalog"},
    {2202, u"OK"},
    {2203, u"Insert the current PROFINET Device in the Network"},
    {2204, u"Cancel"},
    {2205, u"Exit without insert PROFINET Device"},
    {2206, u"Add Device"},
    {2207, u"Insert a PROFINET Device in Catalog"},
};

} // namespace

void Register_Catalog_Texts() { Register_Default_Texts(kCatalogTexts); }

} // namespace tess
