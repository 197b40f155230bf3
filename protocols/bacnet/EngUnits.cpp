/*
 * Turns BACnet engineering unit codes into names and hands out the same codes grouped by category.
 * Two constant tables hold everything: kUnitNames is indexed by the code itself, and kCategories
 * refers to those codes by number, so the names are stored once. Desc_Unit is the single place
 * that indexes the names, after a range check. Desc_Unit_Text parses a text and passes the number
 * on to it, turning bad input into a code outside the table. The tables do not change after
 * start-up, and the functions can be called in any order.
 */
#include "protocols/bacnet/EngUnits.h"

#include "common/TextHelpers.h"

#include <array>

namespace tess {

namespace {

// Names of the BACnetEngineeringUnits codes 0..236, in code order.
const std::array<const char*, kEng_Unit_Count> kUnitNames = {
    "square-meters", "square-feet", "milliamperes", "amperes",  // 0
    "ohms", "volts", "kilovolts", "megavolts",  // 4
    "volt-amperes", "kilovolt-amperes", "megavolt-amperes", "volt-amperes-reactive",  // 8
    "kilovolt-amperes-reactive", "megavolt-amperes-reactive", "degrees-phase", "power-factor",  // 12
    "joules", "kilojoules", "watt-hours", "kilowatt-hours",  // 16
    "btus", "therms", "ton-hours", "joules-per-kilogram-dry-air",  // 20
    "btus-per-pound-dry-air", "cycles-per-hour", "cycles-per-minute", "hertz",  // 24
    "grams-of-water-per-kilogram-dry-air", "percent-relative-humidity", "millimeters", "meters",  // 28
    "inches", "feet", "watts-per-square-foot", "watts-per-square-meter",  // 32
    "lumens", "luxes", "foot-candles", "kilograms",  // 36
    "pounds-mass", "tons", "kilograms-per-second", "kilograms-per-minute",  // 40
    "kilograms-per-hour", "pounds-mass-per-minute", "pounds-mass-per-hour", "watts",  // 44
    "kilowatts", "megawatts", "btus-per-hour", "horsepower",  // 48
    "tons-refrigeration", "pascals", "kilopascals", "bars",  // 52
    "pounds-force-per-square-inch", "centimeters-of-water", "inches-of-water", "millimeters-of-mercury",  // 56
    "centimeters-of-mercury", "inches-of-mercury", "degrees-celsius", "degrees-kelvin",  // 60
    "degrees-fahrenheit", "degree-days-celsius", "degree-days-fahrenheit", "years",  // 64
    "months", "weeks", "days", "hours",  // 68
    "minutes", "seconds", "meters-per-second", "kilometers-per-hour",  // 72
    "feet-per-second", "feet-per-minute", "miles-per-hour", "cubic-feet",  // 76
    "cubic-meters", "imperial-gallons", "liters", "us-gallons",  // 80
    "cubic-feet-per-minute", "cubic-meters-per-second", "imperial-gallons-per-minute", "liters-per-second",  // 84
    "liters-per-minute", "us-gallons-per-minute", "degrees-angular", "degrees-celsius-per-hour",  // 88
    "degrees-celsius-per-minute", "degrees-fahrenheit-per-hour", "degrees-fahrenheit-per-minute", "no-units",  // 92
    "parts-per-million", "parts-per-billion", "percent", "percent-per-second",  // 96
    "per-minute", "per-second", "psi-per-degree-fahrenheit", "radians",  // 100
    "revolutions-per-minute", "currency1", "currency2", "currency3",  // 104
    "currency4", "currency5", "currency6", "currency7",  // 108
    "currency8", "currency9", "currency10", "square-inches",  // 112
    "square-centimeters", "btus-per-pound", "centimeters", "pounds-mass-per-second",  // 116
    "delta-degrees-fahrenheit", "delta-degrees-kelvin", "kilohms", "megohms",  // 120
    "millivolts", "kilojoules-per-kilogram", "megajoules", "joules-per-degree-kelvin",  // 124
    "joules-per-kilogram-degree-kelvin", "kilohertz", "megahertz", "per-hour",  // 128
    "milliwatts", "hectopascals", "millibars", "cubic-meters-per-hour",  // 132
    "liters-per-hour", "kilowatt-hours-per-square-meter", "kilowatt-hours-per-square-foot", "megajoules-per-square-meter",  // 136
    "megajoules-per-square-foot", "watts-per-square-meter-degree-kelvin", "cubic-feet-per-second", "percent-obscuration-per-foot",  // 140
    "percent-obscuration-per-meter", "milliohms", "megawatt-hours", "kilo-btus",  // 144
    "mega-btus", "kilojoules-per-kilogram-dry-air", "megajoules-per-kilogram-dry-air", "kilojoules-per-degree-kelvin",  // 148
    "megajoules-per-degree-kelvin", "newton", "grams-per-second", "grams-per-minute",  // 152
    "tons-per-hour", "kilo-btus-per-hour", "hundredths-seconds", "milliseconds",  // 156
    "newton-meters", "millimeters-per-second", "millimeters-per-minute", "meters-per-minute",  // 160
    "meters-per-hour", "cubic-meters-per-minute", "meters-per-second-per-second", "amperes-per-meter",  // 164
    "amperes-per-square-meter", "ampere-square-meters", "farads", "henrys",  // 168
    "ohm-meters", "siemens", "siemens-per-meter", "teslas",  // 172
    "volts-per-degree-kelvin", "volts-per-meter", "webers", "candelas",  // 176
    "candelas-per-square-meter", "degrees-kelvin-per-hour", "degrees-kelvin-per-minute", "joule-seconds",  // 180
    "radians-per-second", "square-meters-per-newton", "kilograms-per-cubic-meter", "newton-seconds",  // 184
    "newtons-per-meter", "watts-per-meter-per-degree-kelvin", "micro-siemens", "cubic-feet-per-hour",  // 188
    "us-gallons-per-hour", "kilometers", "micrometers", "grams",  // 192
    "milligrams", "milliliters", "milliliters-per-second", "decibels",  // 196
    "decibels-millivolt", "decibels-volt", "millisiemens", "watt-hours-reactive",  // 200
    "kilowatt-hours-reactive", "megawatt-hours-reactive", "millimeters-of-water", "per-mille",  // 204
    "grams-per-gram", "kilograms-per-kilogram", "grams-per-kilogram", "milligrams-per-gram",  // 208
    "milligrams-per-kilogram", "grams-per-milliliter", "grams-per-liter", "milligrams-per-liter",  // 212
    "micrograms-per-liter", "grams-per-cubic-meter", "milligrams-per-cubic-meter", "micrograms-per-cubic-meter",  // 216
    "nanograms-per-cubic-meter", "grams-per-cubic-centimeter", "becquerels", "kilobecquerels",  // 220
    "megabecquerels", "gray", "milligray", "microgray",  // 224
    "sieverts", "millisieverts", "microsieverts", "microsieverts-per-hour",  // 228
    "decibels-a", "nephelometric-turbidity-unit", "pH", "grams-per-square-meter",  // 232
    "minutes-per-degree-kelvin",  // 236
};

// The codes stand in list order, not numeric order: Area runs 0, 116, 1, 115, which is
// square-meters, square-centimeters, square-feet, square-inches. Sorting them would change the
// list. Nothing ties this table to kUnitNames at compile time, so a new code needs a name there, a
// higher kEng_Unit_Count and an entry in one category here; without the entry it has a name but
// belongs to no category. The vectors are filled during static initialisation, so a static
// initialiser in another source file must not rely on them.
const std::vector<Eng_Unit_Category> kCategories = {
    {"Acceleration", {166}},
    {"Area", {0, 116, 1, 115}},
    {"Currency", {105, 106, 107, 108, 109, 110, 111, 112, 113, 114}},
    {"Electrical", {2, 3, 167, 168, 169, 199, 200, 201, 170, 171, 4, 172, 145, 122, 123, 190, 202, 173, 174, 175, 5, 124, 6, 7, 8, 9, 10, 11, 12, 13, 176, 177, 14, 15, 178}},
    {"Energy", {16, 17, 125, 126, 18, 19, 146, 203, 204, 205, 20, 147, 148, 21, 22}},
    {"Enthalpy", {23, 149, 150, 24, 117}},
    {"Entropy", {127, 151, 152, 128}},
    {"Force", {153}},
    {"Frequency", {25, 26, 27, 129, 130, 131}},
    {"Humidity", {28, 29}},
    {"Length", {194, 30, 118, 193, 31, 32, 33}},
    {"Light", {179, 180, 34, 35, 36, 37, 38}},
    {"Mass", {196, 195, 39, 40, 41}},
    {"Mass Flow", {154, 155, 42, 43, 44, 119, 45, 46, 156}},
    {"Power", {132, 47, 48, 49, 50, 157, 51, 52}},
    {"Pressure", {53, 133, 54, 134, 55, 56, 206, 57, 58, 59, 60, 61}},
    {"Temperature", {62, 63, 181, 182, 64, 65, 66, 120, 121}},
    {"Time", {67, 68, 69, 70, 71, 72, 73, 158, 159}},
    {"Torque", {160}},
    {"Velocity", {161, 162, 74, 163, 164, 75, 76, 77, 78}},
    {"Volume", {79, 80, 81, 197, 82, 83}},
    {"Volumetric Flow", {142, 84, 191, 85, 165, 135, 86, 198, 87, 88, 136, 89, 192}},
    {"Other", {90, 91, 92, 93, 94, 183, 186, 137, 138, 139, 140, 95, 187, 188, 96, 97, 98, 143, 144, 99, 100, 101, 102, 103, 184, 104, 185, 189, 141, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236}},
};

} // namespace

// The code is the index into kUnitNames, so 0 gives square-meters and 236, the last one,
// minutes-per-degree-kelvin. The parameter is unsigned, which leaves one bound to check: a small
// negative int passed in arrives as a huge number and is treated like 237.
QString Desc_Unit(quint32 code)
{
    // Without this test the next line would read past the end of the array. The count is a signed
    // int, hence the cast before the comparison.
    if (code >= quint32(kEng_Unit_Count)) return QStringLiteral("unknown");
    // The array has a fixed size, so too many names do not compile, but too few leave null
    // pointers at its end without an error. Raise kEng_Unit_Count and add the name in the same
    // change.
    return QLatin1String(kUnitNames[code]);
}

// Parses into 64 bits first, so that a number too large for a code can be told from a valid one,
// and then lets Desc_Unit choose the name. The caller gets no separate sign of a failed parse,
// just the name "unknown".
QString Desc_Unit_Text(const QString& text)
{
    qint64 v = -1;
    // The upper limit has to be tested before the cast to quint32, which keeps just the low 32
    // bits: 4294967358 is 4294967296 + 62 and would come out as code 62, degrees-celsius. Setting
    // v again after a failed parse makes the result independent of what the parser left in it.
    if (!Parse_Decimal(text, &v) || v > 0xFFFFFFFFll) v = -1;
    // A v of -1 becomes 4294967295 in the cast, far above 236, so it needs no check of its own
    // here.
    return Desc_Unit(quint32(v));
}

// Returns a reference to the one table, not a copy. The table lives until the program ends, so a
// caller may keep the reference or pointers to its entries.
const std::vector<Eng_Unit_Category>& Eng_Unit_Categories() { return kCategories; }

} // namespace tess
