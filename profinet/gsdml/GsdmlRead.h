#pragma once
// Reading rules every model class shares; internal to the reader.
#include "profinet/gsdml/GsdmlBase.h"
#include "profinet/gsdml/GsdmlNumbers.h"

#include <pugixml.hpp>
#include <atomic>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace tess::gsdml::rd {

using Node = pugi::xml_node;

// First child element named `name` (qualified or local name) in the parent's namespace.
Node Child(const Node& parent, const char* name);
// True when the element has a child element of that name in its namespace.
inline bool Has_Child(const Node& parent, const char* name) { return !Child(parent, name).empty(); }
// Attribute whose qualified or local name is `name`; empty when absent.
pugi::xml_attribute Attr(const Node& node, const char* name);

// Short texts repeat a lot in a device description (data types, text ids, defaults); while a
// document is read, equal short texts share one string.
class String_Cache {
public:
    String_Cache();
    ~String_Cache();
    String_Cache(const String_Cache&) = delete;
    String_Cache& operator=(const String_Cache&) = delete;

    QString Get(const char* s, size_t len);

    static constexpr size_t kMaxKey = 40;

private:
    struct Slot {
        uint32_t len = UINT32_MAX;
        char key[kMaxKey];
        QString value;
    };
    static constexpr size_t kSlots = 1024;
    std::unique_ptr<Slot[]> slots_;
};

// The cache of the document being read on this thread, if any.
String_Cache*& Current_String_Cache();

// Makes `cache` the current one for its lifetime.
class String_Cache_Scope {
public:
    explicit String_Cache_Scope(String_Cache& cache) : previous_(Current_String_Cache()) { Current_String_Cache() = &cache; }
    ~String_Cache_Scope() { Current_String_Cache() = previous_; }
    String_Cache_Scope(const String_Cache_Scope&) = delete;
    String_Cache_Scope& operator=(const String_Cache_Scope&) = delete;

private:
    String_Cache* previous_;
};

inline QString To_QString(const char* s)
{
    const size_t n = std::strlen(s);
    if (n <= String_Cache::kMaxKey)
        if (String_Cache* cache = Current_String_Cache()) return cache->Get(s, n);
    return QString::fromUtf8(s, static_cast<qsizetype>(n));
}

// The number format of decimal fractions for the document being read on this thread; taken
// once from the user's system by the decoding thread and handed to the threads it starts.
const QLocale*& Current_Locale();

class Locale_Scope {
public:
    explicit Locale_Scope(const QLocale* locale) : previous_(Current_Locale()) { Current_Locale() = locale; }
    ~Locale_Scope() { Current_Locale() = previous_; }
    Locale_Scope(const Locale_Scope&) = delete;
    Locale_Scope& operator=(const Locale_Scope&) = delete;

private:
    const QLocale* previous_;
};

// The stop request of the document being read on this thread, if any; handed to the threads
// it starts. Readers of lists look at it between items and fail once it is set.
inline const std::atomic<bool>*& Current_Stop()
{
    thread_local const std::atomic<bool>* current = nullptr;
    return current;
}

inline bool Stop_Requested()
{
    const std::atomic<bool>* stop = Current_Stop();
    return stop && stop->load(std::memory_order_relaxed);
}

class Stop_Scope {
public:
    explicit Stop_Scope(const std::atomic<bool>* stop) : previous_(Current_Stop()) { Current_Stop() = stop; }
    ~Stop_Scope() { Current_Stop() = previous_; }
    Stop_Scope(const Stop_Scope&) = delete;
    Stop_Scope& operator=(const Stop_Scope&) = delete;

private:
    const std::atomic<bool>* previous_;
};

// Nesting the readers follow where an element may hold itself; deeper items fail.
constexpr int kMaxNesting = 64;

// Counts one level of reader nesting for its lifetime.
class Nesting_Guard {
public:
    Nesting_Guard() { ++Level(); }
    ~Nesting_Guard() { --Level(); }
    Nesting_Guard(const Nesting_Guard&) = delete;
    Nesting_Guard& operator=(const Nesting_Guard&) = delete;
    bool Too_Deep() const { return Level() > kMaxNesting; }

private:
    static int& Level();
};

// Text attribute, as written; an absent one leaves the field.
inline void Text(const Node& node, const char* name, QString& field)
{
    if (const pugi::xml_attribute a = Attr(node, name)) field = To_QString(a.value());
}

// Boolean text: true exactly for "TRUE" in any case between blanks and control characters.
bool Is_True(const char* s);

// The name an attribute is looked up by: its local name (after the prefix); empty for a
// namespace declaration.
struct Attr_Name {
    const char* text;
    size_t len;

    template <size_t N>
    bool Is(const char (&name)[N]) const
    {
        if (len != N - 1) return false;
        for (size_t i = 0; i < N - 1; ++i)
            if (text[i] != name[i]) return false;
        return true;
    }
};
Attr_Name Local_Attr_Name(const char* name);

// The integer rule for one attribute value, narrowed to the field.
template <class T>
void Int_Value(const char* v, T& field, int32_t def = 0)
{
    int32_t x = 0;
    if (!Gsdml_TryStrToInt(v, std::strlen(v), &x)) x = def;
    field = static_cast<T>(static_cast<uint32_t>(x));
}

// The attributes of one element, gathered once so that a reader's lookups stay cheap.
// Lookups follow the attribute rule: the first attribute whose qualified or local name matches.
class Attrs {
public:
    explicit Attrs(const Node& node);

    template <size_t N>
    const char* Find(const char (&name)[N]) const
    {
        return Find(name, N - 1);
    }
    const char* Find(const char* name, size_t len) const
    {
        const uint32_t key = Key(name, len);
        if (!(mask_ & Bit(key))) return nullptr;
        return Scan(name, len, key);
    }

    template <size_t N>
    void Text(const char (&name)[N], QString& field) const
    {
        if (const char* v = Find(name, N - 1)) field = To_QString(v);
    }
    template <size_t N, class T>
    void Int(const char (&name)[N], T& field, int32_t def = 0) const
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
        if (const char* v = Find(name, N - 1)) Int_Value(v, field, def);
    }
    // An integer that must convert when present (surrounding blanks allowed); false otherwise.
    template <size_t N, class T>
    bool Int_Strict(const char (&name)[N], T& field) const
    {
        const char* v = Find(name, N - 1);
        if (!v) return true;
        int32_t x = 0;
        if (!Strict_Int(v, &x)) return false;
        field = static_cast<T>(static_cast<uint32_t>(x));
        return true;
    }
    template <size_t N>
    void Bool(const char (&name)[N], bool& field) const
    {
        if (const char* v = Find(name, N - 1)) field = Is_True(v);
    }
    template <size_t N>
    void Float(const char (&name)[N], float& field) const
    {
        const char* v = Find(name, N - 1);
        if (!v) return;
        if (const QLocale* locale = Current_Locale())
            field = Gsdml_StrToFloatDef(To_QString(v), *locale, 0.0f);
        else
            field = Gsdml_StrToFloatDef(To_QString(v), Gsdml_UserLocale(), 0.0f);
    }

private:
    static bool Strict_Int(const char* v, int32_t* x);
    // Length and three characters of a name: for a literal the compiler folds it to a constant.
    static uint32_t Key(const char* s, size_t n)
    {
        if (n == 0) return 0;
        return static_cast<uint32_t>(n & 0xFF) | static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(s[n / 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(s[n - 1])) << 24;
    }
    static uint64_t Bit(uint32_t key) { return 1ull << ((key * 0x9E3779B1u) >> 26); }
    const char* Scan(const char* name, size_t len, uint32_t key) const;

    struct Entry {
        const char* name;
        const char* local; // after the prefix; equal to name without one
        const char* value;
        uint32_t len;
        uint32_t localLen;
        uint32_t key;      // of the qualified name
        uint32_t localKey; // of the local name
    };
    uint64_t mask_ = 0; // Bit of every key of the entries
    static constexpr int kInline = 48;
    Entry entries_[kInline];
    int count_ = 0;
    Node node_;          // for elements with more attributes than kInline
    bool overflow_ = false;
    bool unique_ = true; // no two attributes share a local name: any match is the first
    mutable int cursor_ = 0;
};

// TextId attribute of the first child `child`, when both exist.
inline void Child_TextId(const Node& node, const char* child, QString& field)
{
    if (const Node c = Child(node, child)) Text(c, "TextId", field);
}

// Element text: the single text node's value, empty for an empty element, false for any
// other content.
bool Element_Text(const Node& node, QString& out);

// Exact qualified-name test of a list item.
inline bool Is_Named(const Node& n, const char* name) { return std::strcmp(n.name(), name) == 0; }

// Reads every child element named `item` in document order into `list`; the first item
// whose reader fails is dropped and ends the list with false.
template <class T, class Reader>
bool List(const Node& node, const char* item, TList<T>& list, Reader read)
{
    for (Node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !Is_Named(c, item)) continue;
        if (Stop_Requested()) return false;
        auto entry = std::make_unique<T>();
        if (!read(*entry, c)) return false;
        list.push_back(std::move(entry));
    }
    return true;
}

// One kind of item of a list element that holds several kinds: the item element's name, the
// list its items go to (of the item class or a base of it) and how one is read.
template <class T, class L, class R>
struct Kind {
    using Item = T;
    const char* name;
    L& list;
    R read;
};

template <class T, class L, class R>
Kind<T, L, R> Kind_Of(const char* name, L& list, R read)
{
    return Kind<T, L, R>{name, list, read};
}

template <class K>
bool Read_Kind(const Node& c, const K& kind)
{
    auto item = std::make_unique<typename K::Item>();
    if (!kind.read(*item, c)) return false;
    kind.list.push_back(std::move(item));
    return true;
}

// Reads the children of each kind in document order; other children are skipped; the first
// item that fails is dropped and ends the reading with false.
template <class... K>
bool Read_Kinds(const Node& node, const K&... kinds)
{
    for (Node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (Stop_Requested()) return false;
        int state = 0; // 0 no kind, 1 read, -1 failed
        ((state == 0 && Is_Named(c, kinds.name) ? (state = Read_Kind(c, kinds) ? 1 : -1) : 0), ...);
        if (state < 0) return false;
    }
    return true;
}

// Runs work(i) for every i below n on a few threads when n is large, each thread with its own
// string cache; work returns false for a failed item. Indices above the lowest failure may be
// left out; every index below it is run. Errors raised by work count as failures.
void Run_Parallel(size_t n, size_t itemsPerThread, const std::function<bool(size_t)>& work);
// Most threads Run_Parallel uses; 0 lets it choose (the machine's cores, up to 8).
void Set_Max_Threads(size_t threads);

// The list rule for long lists of independent items: the items are read on several threads
// and kept in document order up to the first that fails.
template <class T, class Reader>
bool Parallel_List(const Node& node, const char* item, TList<T>& list, size_t itemsPerThread, Reader read)
{
    std::vector<Node> nodes;
    for (Node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && Is_Named(c, item)) nodes.push_back(c);
    std::vector<std::unique_ptr<T>> items(nodes.size());
    Run_Parallel(nodes.size(), itemsPerThread, [&](size_t i) {
        if (Stop_Requested()) return false;
        auto entry = std::make_unique<T>();
        if (!read(*entry, nodes[i])) return false;
        items[i] = std::move(entry);
        return true;
    });
    list.reserve(list.size() + items.size());
    for (auto& entry : items) {
        if (!entry) return false;
        list.push_back(std::move(entry));
    }
    return true;
}

// Reads `child` into a new object stored in `field` when the element exists; true without it.
template <class T, class Reader>
bool Optional(const Node& node, const char* child, std::unique_ptr<T>& field, Reader read)
{
    const Node c = Child(node, child);
    if (!c) return true;
    field = std::make_unique<T>();
    return read(*field, c);
}

} // namespace tess::gsdml::rd
