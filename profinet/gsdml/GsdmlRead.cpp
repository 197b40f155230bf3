/*
 * Finds XML children and attributes by name, turns their text into strings, numbers and booleans,
 * and spreads long lists over threads. Child elements must match in namespace as well as name,
 * while attributes match by name alone. Thread-local pointers carry the string cache and the
 * number format to the helpers, so readers need not pass them on; scope objects set and restore
 * them. Run_Parallel sets them up again on each thread it uses. Attrs is the quick form of Attr
 * and falls back to it for elements with very many attributes.
 */
#include "profinet/gsdml/GsdmlRead.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace tess::gsdml::rd {

namespace {

const char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";

// Prefix of a qualified name (empty when none) as pointer and length.
struct Prefix {
    const char* text;
    size_t len;
};

// The result points into `name` and is not terminated at its end, so compare it by length:
// "ab:Item" gives length 2.
Prefix Prefix_Of(const char* name)
{
    const char* colon = std::strchr(name, ':');
    return colon ? Prefix{name, static_cast<size_t>(colon - name)} : Prefix{name, 0};
}

const char* Local_Name(const char* name)
{
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// True when `attr` declares the namespace of prefix `p` ("xmlns" for no prefix).
bool Declares(const char* attr, const Prefix& p)
{
    if (attr[0] != 'x' || std::strncmp(attr, "xmlns", 5) != 0) return false;
    if (p.len == 0) return attr[5] == 0;
    // The final zero test keeps prefix "a" from matching "xmlns:ab". It is reached only after the
    // prefix has matched, so the index stays inside the string.
    return attr[5] == ':' && std::strncmp(attr + 6, p.text, p.len) == 0 && attr[6 + p.len] == 0;
}

bool Declares_Any(const Node& n, const Prefix& p)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (Declares(a.name(), p)) return true;
    return false;
}

// Namespace URI of an element: "" for none, null for a prefix that no declaration binds.
const char* Namespace_Of(const Node& element)
{
    const Prefix p = Prefix_Of(element.name());
    // XML binds this prefix by itself, without a declaration.
    if (p.len == 3 && std::strncmp(p.text, "xml", 3) == 0) return kXmlNamespace;
    // Walks outwards from the element, so the nearest declaration wins, as XML scoping demands.
    // The document node ends the walk.
    for (Node n = element; n && n.type() == pugi::node_element; n = n.parent())
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (Declares(a.name(), p)) return a.value();
    return p.len == 0 ? "" : nullptr;
}

// Compares without regard to ASCII case. Null equals nothing, not even null, so elements with
// unbound prefixes do not match here.
bool Same_Uri(const char* a, const char* b)
{
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    // Both must end together: "ab" and "abc" leave a zero against 'c' and differ.
    return *a == *b;
}

bool Same_Namespace(const Node& parent, const Node& child)
{
    const Prefix pp = Prefix_Of(parent.name());
    const Prefix cp = Prefix_Of(child.name());
    // A child with its parent's prefix that declares nothing for it shares the parent's scope.
    if (pp.len == cp.len && std::strncmp(pp.text, cp.text, pp.len) == 0 && !Declares_Any(child, cp)) return true;
    // Different prefixes can still be bound to the same URI, so the full lookup decides.
    return Same_Uri(Namespace_Of(parent), Namespace_Of(child));
}

} // namespace

String_Cache::String_Cache() : slots_(new Slot[kSlots]) {}
String_Cache::~String_Cache() = default;

// `len` must not exceed kMaxKey, because the bytes are copied into the fixed key array; To_QString
// checks this before it calls. Each text has exactly one possible slot, and a clash overwrites the
// older entry, which costs a new conversion later but cannot give a wrong string.
QString String_Cache::Get(const char* s, size_t len)
{
    uint64_t h = len * 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= len; i += 8) {
        uint64_t w;
        std::memcpy(&w, s + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    }
    uint64_t tail = 0;
    // Copies the last 0 to 7 bytes, padded with zeros. The length in the starting value tells
    // texts apart that differ only by such padding.
    std::memcpy(&tail, s + i, len - i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    // The mask picks a valid index only while kSlots is a power of two.
    Slot& slot = slots_[(h >> 40) & (kSlots - 1)];
    // An unused slot has length UINT32_MAX, which no accepted text has, so its unset key bytes are
    // not compared.
    if (slot.len == len && (len == 0 || slot.key[0] == s[0]) && std::memcmp(slot.key, s, len) == 0) return slot.value;
    slot.value = QString::fromUtf8(s, static_cast<qsizetype>(len));
    std::memcpy(slot.key, s, len);
    slot.len = static_cast<uint32_t>(len);
    return slot.value;
}

String_Cache*& Current_String_Cache()
{
    thread_local String_Cache* current = nullptr;
    return current;
}

const QLocale*& Current_Locale()
{
    thread_local const QLocale* current = nullptr;
    return current;
}

// Counted per thread: a thread started by Run_Parallel begins at 0, whatever the depth of its
// starter.
int& Nesting_Guard::Level()
{
    thread_local int level = 0;
    return level;
}

namespace {
std::atomic<size_t> gMaxThreads{0};
}

void Set_Max_Threads(size_t threads) { gMaxThreads.store(threads); }

void Run_Parallel(size_t n, size_t itemsPerThread, const std::function<bool(size_t)>& work)
{
    constexpr size_t kMaxThreads = 8;
    // hardware_concurrency may return 0 when the count is unknown.
    const size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const size_t chosen = gMaxThreads.load(std::memory_order_relaxed);
    // The smallest limit wins: 100 items at 30 per thread allow 3 threads, even on 8 cores. The
    // inner max prevents division by zero, and kMaxThreads also caps a number set by
    // Set_Max_Threads.
    const size_t threads = std::min({chosen ? chosen : hardware, kMaxThreads,
                                     std::max<size_t>(1, n / std::max<size_t>(1, itemsPerThread))});
    if (threads <= 1) {
        // A short list is read here, with the document's own string cache.
        for (size_t i = 0; i < n; ++i) {
            bool ok = false;
            try {
                ok = work(i);
            } catch (...) {
                ok = false;
            }
            if (!ok) return;
        }
        return;
    }
    // Threads claim items in small blocks, so that slow items do not leave the others idle: 200
    // items per thread give blocks of 25.
    const size_t chunk = std::clamp<size_t>(itemsPerThread / 8, 1, 64);
    std::atomic<size_t> next{0};
    // SIZE_MAX stands for no failure, since no index lies above it.
    std::atomic<size_t> failed{SIZE_MAX};
    // Read on the calling thread, because these pointers are thread-local and start as null on a
    // new thread.
    const QLocale* locale = Current_Locale();
    const std::atomic<bool>* stop = Current_Stop();
    const auto body = [&] {
        try {
            const Stop_Scope stopScope(stop);
            String_Cache cache;
            const String_Cache_Scope scope(cache);
            // Each thread works on its own copy: QLocale is reentrant, not thread-safe.
            const std::optional<QLocale> own = locale ? std::optional<QLocale>(*locale) : std::nullopt;
            const Locale_Scope localeScope(own ? &*own : nullptr);
            for (;;) {
                const size_t begin = next.fetch_add(chunk);
                if (begin >= n) return;
                const size_t end = std::min(n, begin + chunk);
                for (size_t i = begin; i < end; ++i) {
                    // Only items above the lowest known failure are skipped. The value only falls,
                    // so a stale read merely causes some extra work.
                    if (i > failed.load(std::memory_order_relaxed)) return;
                    bool ok = false;
                    try {
                        ok = work(i);
                    } catch (...) {
                        ok = false;
                    }
                    if (!ok) {
                        size_t f = failed.load();
                        // Keeps the minimum: with 40 stored, a failure at 12 replaces it and one
                        // at 50 does not. A failed exchange reloads `f`, so the test is repeated
                        // against the current value.
                        while (i < f && !failed.compare_exchange_weak(f, i)) {
                        }
                        // Blocks are handed out in rising order, so everything this thread could
                        // still claim lies above the failed index.
                        return;
                    }
                }
            }
        } catch (...) {
            // A thread that cannot set up leaves items unread: the list counts as failed.
            failed.store(0);
        }
    };
    std::vector<std::thread> pool;
    try {
        // Starts at 1 because the calling thread does a share of the work too.
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(body);
    } catch (...) {
        // Fewer threads: the ones started and this one share the items.
    }
    body();
    // The threads use this function's locals by reference, so they must end before it returns; the
    // join also makes their results visible to the caller.
    for (std::thread& t : pool) t.join();
}

namespace {

// True when the qualified name `n` or its local part equals `name`.
bool Names_Match(const char* n, const char* name)
{
    if (n[0] == name[0] && std::strcmp(n, name) == 0) return true;
    const char* colon = std::strchr(n, ':');
    return colon && std::strcmp(colon + 1, name) == 0;
}

} // namespace

Node Child(const Node& parent, const char* name)
{
    for (Node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (Names_Match(c.name(), name) && Same_Namespace(parent, c)) return c;
    }
    return Node();
}

pugi::xml_attribute Attr(const Node& node, const char* name)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* n = a.name();
        // The first attribute in document order wins, even if a later one matches by its full
        // name.
        if (std::strcmp(n, name) == 0) return a;
        // Without this, a declaration such as "xmlns:Name" would be found as the attribute "Name".
        if (std::strncmp(n, "xmlns", 5) == 0 && (n[5] == ':' || n[5] == 0)) continue;
        if (std::strcmp(Local_Name(n), name) == 0) return a;
    }
    return pugi::xml_attribute();
}

bool Is_True(const char* s)
{
    // Short texts need no conversion: after trimming only "TRUE" in any case matches.
    size_t n = std::strlen(s);
    size_t b = 0;
    while (b < n && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (n > b && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    if (n - b != 4) {
        // Non-ASCII bytes make the byte count differ from the character count, so such texts go
        // through the general conversion.
        for (size_t i = b; i < n; ++i)
            if (static_cast<unsigned char>(s[i]) >= 0x80) return Is_True_Text(To_QString(s));
        return false;
    }
    const auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return up(s[b]) == 'T' && up(s[b + 1]) == 'R' && up(s[b + 2]) == 'U' && up(s[b + 3]) == 'E';
}

Attrs::Attrs(const Node& node) : node_(node)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (count_ == kInline) {
            overflow_ = true;
            // With all bits set, Find rules out no name and Scan passes the lookup on to Attr,
            // which also sees the attributes not stored here.
            mask_ = ~0ull;
            return;
        }
        const char* n = a.name();
        const auto len = static_cast<uint32_t>(std::strlen(n));
        const void* c = std::memchr(n, ':', len);
        const uint32_t colon = c ? static_cast<uint32_t>(static_cast<const char*>(c) - n) : UINT32_MAX;
        if (len >= 5 && std::memcmp(n, "xmlns", 5) == 0 && (len == 5 || colon == 5)) continue;
        Entry& e = entries_[count_++];
        e.name = n;
        e.len = len;
        e.key = Key(n, len);
        if (colon == UINT32_MAX) {
            e.local = n;
            e.localLen = len;
            e.localKey = e.key;
        } else {
            e.local = n + colon + 1;
            e.localLen = len - colon - 1;
            e.localKey = Key(e.local, e.localLen);
        }
        e.value = a.value();
        // Both forms of the name are marked, so a clear bit proves that neither is present. A set
        // bit may come from another name and needs a scan.
        mask_ |= Bit(e.key) | Bit(e.localKey);
    }
    // Readers ask in about the order of the document, so lookups start after the last match;
    // that needs every name to match one attribute at most.
    uint64_t seen = 0;
    for (int i = 0; i < count_ && unique_; ++i) {
        const Entry& e = entries_[i];
        const uint64_t bit = Bit(e.localKey);
        // Full comparison is needed only when the bit was seen before. For example, "a:Id" and
        // "b:Id" share the local name "Id" and clear unique_.
        if (seen & bit)
            for (int j = 0; j < i; ++j)
                if (entries_[j].localKey == e.localKey && entries_[j].localLen == e.localLen &&
                    std::memcmp(entries_[j].local, e.local, e.localLen) == 0)
                    unique_ = false;
        seen |= bit;
    }
}

const char* Attrs::Scan(const char* name, size_t len, uint32_t key) const
{
    if (overflow_) {
        const pugi::xml_attribute a = Attr(node_, name);
        return a ? a.value() : nullptr;
    }
    // With a repeated local name the scan must begin at 0, or it could return a later match
    // instead of the first.
    const int start = unique_ ? cursor_ : 0;
    for (int k = 0; k < count_; ++k) {
        int i = start + k;
        // Wraps round so that all entries are tried: with 5 entries and start 3 the order is 3, 4,
        // 0, 1, 2.
        if (i >= count_) i -= count_;
        const Entry& e = entries_[i];
        if ((e.key == key && e.len == len && std::memcmp(e.name, name, len) == 0) ||
            (e.localKey == key && e.local != e.name && e.localLen == len && std::memcmp(e.local, name, len) == 0)) {
            // A const lookup changes the cursor, so one Attrs object must not be used by two
            // threads at once.
            cursor_ = i + 1 < count_ ? i + 1 : 0;
            return e.value;
        }
    }
    return nullptr;
}

// The result points into `name` and lives no longer than it: "ab:Id" gives "Id" with length 2.
Attr_Name Local_Attr_Name(const char* name)
{
    const size_t len = std::strlen(name);
    if (len >= 5 && std::memcmp(name, "xmlns", 5) == 0 && (len == 5 || name[5] == ':')) return Attr_Name{name, 0};
    const void* c = std::memchr(name, ':', len);
    if (!c) return Attr_Name{name, len};
    const char* local = static_cast<const char*>(c) + 1;
    return Attr_Name{local, len - static_cast<size_t>(local - name)};
}

// Trailing blanks are cut here because the integer rule accepts only leading ones; " 12 " is
// passed on as "12".
bool Attrs::Strict_Int(const char* v, int32_t* x)
{
    size_t n = std::strlen(v);
    while (n > 0 && static_cast<unsigned char>(v[n - 1]) <= ' ') --n;
    size_t b = 0;
    while (b < n && static_cast<unsigned char>(v[b]) <= ' ') ++b;
    return Gsdml_TryStrToInt(v + b, n - b, x);
}

// When it returns false, `out` keeps its old value.
bool Element_Text(const Node& node, QString& out)
{
    const Node first = node.first_child();
    if (!first) {
        out.clear();
        return true;
    }
    // More than one child node means mixed content, such as text next to an element, and is
    // refused rather than joined.
    if (first.next_sibling()) return false;
    if (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata) return false;
    out = To_QString(first.value());
    return true;
}

} // namespace tess::gsdml::rd
