#pragma once
// The log's lines: appended, or replaced by index; never deleted.
#include <QString>
#include <QStringList>

namespace tess {

class Log_Lines {
public:
    // Row -1 appends and returns the new index; an existing row is replaced and returned;
    // any other row changes nothing and is returned as given.
    int Update(const QString& text, int row)
    {
        const QString line = One_Line(text);
        if (row == -1) {
            lines_.append(line);
            return int(lines_.size()) - 1;
        }
        if (row >= 0 && row < lines_.size()) lines_[row] = line;
        return row;
    }
    const QStringList& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

    // Line breaks inside a text (an answer body) become blanks, so rows always count log lines.
    static QString One_Line(QString text)
    {
        for (QChar& c : text) {
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator ||
                c == QChar::LineSeparator || c == QChar(0x0B) || c == QChar(0x0C))
                c = QLatin1Char(' ');
        }
        return text;
    }

private:
    QStringList lines_;
};

inline int Clamp_Progress(int position) { return position < 0 ? 0 : (position > 100 ? 100 : position); }

} // namespace tess
