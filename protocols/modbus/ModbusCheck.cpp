/*
 * Validates the rows of the Modbus TCP master's read and write tables and builds the message for
 * the first one that breaks a rule. Check_Modbus_Tables walks the enabled rows and puts the row
 * number into a shared Checker; the row check for that table then tests the cells in a fixed order
 * and records a failure in Checker::result. A false from a row check ends the walk, and a result
 * nobody touched means success.
 */
#include "protocols/modbus/ModbusCheck.h"
#include "common/LangTexts.h"
#include "common/TextHelpers.h"

namespace tess {

namespace {

// Text that does not parse becomes -1, which lies below the lower bound (0 or 1) of every range
// tested here, so unreadable and out-of-range input fail alike.
qint64 Number(const QString& text)
{
    qint64 v = 0;
    return Parse_Decimal(text, &v) ? v : -1;
}

QString Cell(const QStringList& row, int i) { return i < row.size() ? row[i] : QString(); }

class Checker {
public:
    Modbus_Check_Result result;

    // Fails with `slot` (and the bound, when given) unless lo <= v <= hi.
    bool In_Range(qint64 v, qint64 lo, qint64 hi, int slot, bool with_bound = false)
    {
        if (v >= lo && v <= hi) return true;
        Fail(slot, with_bound ? QString::number(hi) : QString());
        return false;
    }
    void Fail(int slot, const QString& tail = QString())
    {
        result.ok = false;
        result.slot = slot;
        result.message = Txt(2338) + QString::number(row) + Txt(slot) + tail;
        result.row = row;
    }
    // Row number for the message, counted from 1; set it before each row check, since Fail() reads
    // it.
    int row = 0;
};

bool Is_Enabled(const QStringList& r) { return Trim_Blanks(Cell(r, 0)) == QLatin1String("Y"); }

bool Check_Read_Row(Checker& c, const QStringList& r, int nbyte_in, bool topic_shown)
{
    using namespace modbus_read;
    // Check_IP_Address returns true for a bad address; the comma expression records the failure
    // and yields false.
    if (Check_IP_Address(Cell(r, IP_Address))) return c.Fail(2339), false;
    if (!c.In_Range(Number(Cell(r, Port)), 0, 65535, 2340)) return false;
    if (!c.In_Range(Number(Cell(r, Slave_ID)), 1, 247, 2341)) return false;
    const QString type = Trim_Blanks(Cell(r, Type)).toUpper();
    if (type.isEmpty()) return c.Fail(2342), false;
    const bool bits = type == QLatin1String("COIL STATUS") || type == QLatin1String("INPUT STATUS");
    if (!c.In_Range(Number(Cell(r, Address)), 0, 65535, 2343)) return false;
    const qint64 npoint = Number(Cell(r, NPoint));
    // Modbus allows at most 2000 bits or 125 registers in one read request.
    if (!c.In_Range(npoint, 1, bits ? 2000 : 125, 2344, true)) return false;
    if (!c.In_Range(Number(Cell(r, PollTime)), 1, 100000000, 2399)) return false;
    if (!c.In_Range(Number(Cell(r, MaxError)), 0, 100000000, 2346)) return false;
    const qint64 position = Number(Cell(r, Position));
    if (!c.In_Range(position, 0, nbyte_in - 1, 2347, true)) return false;
    // A register takes two bytes: position 10 with 5 points ends at byte 19.
    qint64 last = position + 2 * npoint - 1;
    if (bits) {
        if (Trim_Blanks(Cell(r, Bit)).isEmpty()) return c.Fail(2348), false;
        // Bit text that is not a number counts as bit 0.
        const qint64 bit = qMax<qint64>(Number(Cell(r, Bit)), 0);
        // Bits are packed eight to a byte from the start bit: position 4, bit 3 and 10 points give
        // 4 + 12 / 8 = 5.
        last = position + (npoint + bit - 1) / 8;
    }
    // last is a byte index counted from 0, so 1499 is the highest that fits an area of 1500.
    if (last >= nbyte_in) return c.Fail(2349), false;
    if (topic_shown && Trim_Blanks(Cell(r, Topic)).isEmpty()) return c.Fail(2398), false;
    return true;
}

bool Check_Write_Row(Checker& c, const QStringList& r, int nbyte_out)
{
    using namespace modbus_write;
    if (Check_IP_Address(Cell(r, IP_Address))) return c.Fail(2350), false;
    if (!c.In_Range(Number(Cell(r, Port)), 0, 65535, 2351)) return false;
    if (!c.In_Range(Number(Cell(r, Slave_ID)), 1, 247, 2352)) return false;
    const QString type = Trim_Blanks(Cell(r, Type)).toUpper();
    if (type.isEmpty()) return c.Fail(2353), false;
    // Unlike in the read check, only COIL STATUS counts in bits; other types are measured as
    // registers.
    const bool bits = type == QLatin1String("COIL STATUS");
    if (!c.In_Range(Number(Cell(r, Address)), 0, 65535, 2354)) return false;
    const qint64 npoint = Number(Cell(r, NPoint));
    // A Modbus write request holds fewer points than a read: at most 1968 bits or 123 registers.
    if (!c.In_Range(npoint, 1, bits ? 1968 : 123, 2355, true)) return false;
    if (!c.In_Range(Number(Cell(r, PollTime)), 0, 100000000, 2356)) return false;
    if (!c.In_Range(Number(Cell(r, MaxError)), 0, 100000000, 2357)) return false;
    const qint64 position = Number(Cell(r, Position));
    if (!c.In_Range(position, 0, nbyte_out - 1, 2358, true)) return false;
    qint64 last = position + 2 * npoint - 1;
    if (bits) {
        if (Trim_Blanks(Cell(r, Bit)).isEmpty()) return c.Fail(2359), false;
        const qint64 bit = qMax<qint64>(Number(Cell(r, Bit)), 0);
        last = position + (npoint + bit - 1) / 8;
    }
    if (last >= nbyte_out) return c.Fail(2360), false;
    return true;
}

} // namespace

bool Check_IP_Address(const QString& ip)
{
    if (ip.isEmpty()) return true;
    QString rest = ip;
    for (int i = 0; i < 4; ++i) {
        QString part;
        if (i < 3) {
            const qsizetype dot = rest.indexOf(u'.');
            if (dot < 0) return true;
            part = rest.left(dot);
            rest = rest.mid(dot + 1);
        } else {
            // The fourth part takes all that is left, including any further dots.
            part = rest;
        }
        const qint64 v = Number(part);
        if (v < 0 || v > 255) return true;
    }
    return false;
}

Modbus_Check_Result Check_Modbus_Tables(const Modbus_Rows& read, const Modbus_Rows& write, int nbyte_in,
                                        int nbyte_out, bool topic_shown)
{
    Checker c;
    const int nr = Rows_In_Use(read, modbus_read::IP_Address);
    for (int i = 0; i < nr; ++i) {
        const QStringList& r = read[size_t(i)];
        if (!Is_Enabled(r)) continue;
        c.row = i + 1;
        if (!Check_Read_Row(c, r, nbyte_in, topic_shown)) return c.result;
    }
    const int nw = Rows_In_Use(write, modbus_write::IP_Address);
    for (int i = 0; i < nw; ++i) {
        const QStringList& r = write[size_t(i)];
        if (!Is_Enabled(r)) continue;
        // Disabled rows are skipped but still counted, so the number matches the row's place in
        // the table.
        c.row = i + 1;
        if (!Check_Write_Row(c, r, nbyte_out)) return c.result;
    }
    return c.result;
}

} // namespace tess
