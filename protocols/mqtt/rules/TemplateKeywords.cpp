/*
 * Chooses the keywords offered for a topic template by model, each paired with the text slot of
 * its description.
 */
#include "protocols/mqtt/rules/TemplateKeywords.h"

namespace tess {

std::vector<Template_Keyword> Keyword_List(int model, int topic_template, int pub_sub)
{
    // Tested before the model, so a cell that takes no template gets an empty list on every model.
    if (topic_template == 0) return {};
    const QString value = QStringLiteral("$VALUE$"), desc = QStringLiteral("$DESC$"), time = QStringLiteral("$TIME$");
    switch (model) {
    case 3:
    case 4:
    case 27:
        // Publishing offers the description and time as well; other values of pub_sub leave just
        // "$VALUE$".
        if (pub_sub == 0) return {{value, 1712}, {desc, 1714}, {time, 1715}};
        return {{value, 1712}};
    case 5:
    case 6:
        if (pub_sub == 0) return {{value, 1719}, {desc, 1721}, {time, 1722}};
        return {{value, 1719}};
    // From here on pub_sub plays no part: both tables get the same list.
    case 1: return {{value, 1723}};
    case 0:
    case 2: return {{time, 1740}, {desc, 1726}};
    case 7:
    case 8:
    case 15: return {{time, 1747}, {value, 1748}, {desc, 1749}};
    case 11:
        return {{QStringLiteral("$CHANNEL$"), 1753}, {QStringLiteral("$STATUS$"), 1754}, {QStringLiteral("$ADV$"), 1755},
                {QStringLiteral("$ANSWER$"), 1756},  {QStringLiteral("$TYPE$"), 1757},   {QStringLiteral("$VERSION$"), 1758},
                {QStringLiteral("$MIN$"), 1759},     {QStringLiteral("$MAX$"), 1760},    {QStringLiteral("$GRP1$"), 1761},
                {QStringLiteral("$GRP2$"), 1762},    {desc, 1763},                       {time, 1764},
                {QStringLiteral("$INSTANCE$"), 1772}, {value, 1773},                     {QStringLiteral("$SENSOR$"), 1774}};
    case 17: return {{time, 1765}, {value, 1766}, {desc, 1767}};
    case 19: return {{time, 1768}, {value, 1769}, {desc, 1770}};
    case 24: return {{time, 1744}, {value, 1745}, {desc, 1746}};
    // A model not named above gets an empty list, which looks the same to the caller as a cell
    // without a template.
    default: return {};
    }
}

} // namespace tess
