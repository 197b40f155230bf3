#include "profinet/gsdml/Gsdml.h"
#include "profinet/gsdml/testing/GsdmlFixtures.h"

#include <gtest/gtest.h>

using namespace tess::gsdml;

TEST(GsdmlSmoke, GeneratedDocumentDecodes)
{
    TGSDML g;
    EXPECT_TRUE(g.Decode_GSDML_Bytes(fixtures::Make_Gsdml(fixtures::TFixtureOptions())));
}
