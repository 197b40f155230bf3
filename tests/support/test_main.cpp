#include <QApplication>
#include <gtest/gtest.h>

// Every test program owns one application object (offscreen in ctest).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The maker's web server of every test is on loopback (a closed port unless a test serves one).
    qputenv("TESS_WEB_SERVER", "http://127.0.0.1:9");
#ifdef TESS_TEST_BIN_DIR_DEFAULT
    if (qEnvironmentVariableIsEmpty("TESS_TEST_BIN_DIR")) qputenv("TESS_TEST_BIN_DIR", TESS_TEST_BIN_DIR_DEFAULT);
#endif
#ifdef TESS_TEST_DATA_DIR_DEFAULT
    if (qEnvironmentVariableIsEmpty("TESS_TEST_DATA_DIR")) qputenv("TESS_TEST_DATA_DIR", TESS_TEST_DATA_DIR_DEFAULT);
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
