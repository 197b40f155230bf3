// Decimal fractions of a file read on a system whose decimal separator is a comma.
#include "GsdmlTestFiles.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tess::gsdml;
using tess::test::Gsdml_File;
using tess::test::Replaced;

// Decodes an energy-saving item whose numbers are written with a point, a comma and both, and
// checks which of them count as numbers. A value that does not fit becomes 0 and the file still
// decodes.
TEST(GsdmlLocale, DecimalFractionsUseTheSystemSeparator)
{
    // The expectations hold only where the system locale uses a comma, so the test stops here
    // otherwise.
    ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
    const QByteArray doc = Replaced(
        Gsdml_File("minimal_device.xml"), "</DeviceAccessPointList>",
        "</DeviceAccessPointList><SubmoduleList><SubmoduleItem ID=\"S\"><IOData/><PROFIenergy><EnergySavingModeList>"
        "<EnergySavingModeItem PowerConsumption=\"0.5\" EnergyConsumptionToDestination=\"0,5\" "
        "EnergyConsumptionToOperation=\"1.000,5\" TimeToPause=\"1,5\"/>"
        "</EnergySavingModeList></PROFIenergy></SubmoduleItem></SubmoduleList>");
    TGSDML g;
    ASSERT_TRUE(g.Decode_GSDML_Bytes(doc));
    const auto* s = TSubmoduleList::As_SubmoduleItem(g.ProfileBody->ApplicationProcess->SubmoduleList->SubmoduleList.at(0).get());
    ASSERT_TRUE(s);
    const auto& e = *s->PROFIenergy->EnergySavingModeList->EnergySavingModeItemList.at(0);
    EXPECT_FLOAT_EQ(e.PowerConsumption, 0.0f);
    EXPECT_FLOAT_EQ(e.EnergyConsumptionToDestination, 0.5f);
    // A group separator is not accepted either: "1.000,5" gives 0, not 1000.5.
    EXPECT_FLOAT_EQ(e.EnergyConsumptionToOperation, 0.0f);
    // Integers never follow the user's format.
    EXPECT_EQ(e.TimeToPause, 0u);
}
