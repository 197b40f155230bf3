#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace tess {

inline constexpr int kLangTextCount = 2800;

// Built-in English texts. Each folder registers the slots of its own windows
// (see Register_*_Texts functions); slots without a text hold a single blank.
struct Default_Text { int slot; const char16_t* text; };
void Register_Default_Texts(const Default_Text* texts, size_t count);
template <size_t N> void Register_Default_Texts(const Default_Text (&t)[N]) { Register_Default_Texts(t, N); }

// The text table Lang_Texts.
class Lang_Table {
public:
    // Empties the table and fills the 2800 built-in texts.
    void Load_Default_Texts();
    // Reads one language file and replaces the slots it names. False when the file cannot be read.
    bool Load_Lng_File(const QString& path);
    // Applies language-file content (already decoded) line by line.
    void Apply_Lng_Text(const QString& content);
    // Loads the built-in texts, then the file of `language_name` in `language_dir`, falling back to English.
    // `language_name` becomes "English" when its file is missing or not a single path component.
    void Load_Language(const QString& language_dir, QString& language_name);

    QString Text(int slot) const;
    int Count() const { return int(texts_.size()); }
    void Set(int slot, const QString& text);

private:
    std::vector<QString> texts_;
};

Lang_Table& Lang_Texts();
// Text of slot N of the shared table.
inline QString Txt(int slot) { return Lang_Texts().Text(slot); }

} // namespace tess
