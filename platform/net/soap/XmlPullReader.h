// A namespace-aware XML reader over the UTF-8 bytes of one document, for the
// SOAP reply reader: it hands out start and end elements with their local
// names and namespace URIs (prefixes resolved, never compared), the
// attributes of the element just started, and the text of an element with
// no children. Names and URIs are views into the document: nothing is copied
// on the way but the texts asked for.
//
// It refuses, with XmlPullError: a DTD (so no entity of the document's own can
// exist), a reference to any entity but the five of XML and character
// references, an element nested deeper than the limit, more prefixes bound at
// once than the limit, a document in another
// encoding than UTF-8, an unbound prefix, a mismatched end tag, text outside
// the root element, and a document that ends before its root is closed. It
// never opens a file or the network.
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <deque>
#include <unordered_map>
#include <vector>

namespace torka::net::soap {

class XmlPullError {
public:
    explicit XmlPullError(QString why) : why_(std::move(why)) {}
    const QString& why() const { return why_; }

private:
    QString why_;
};

class XmlPullReader {
public:
    enum class Token { Start, End, EndOfDocument };

    XmlPullReader(std::string_view document, int maxDepth, int maxNamespaces = 1000);

    // The next start or end element (text, comments and processing instructions between them skipped).
    Token next();
    // Of the element just started or ended.
    std::string_view localName() const { return local_; }
    std::string_view namespaceUri() const { return uri_; }
    std::string_view qualifiedName() const { return qname_; }
    // An attribute of the element just started, its value decoded; false when absent.
    // An empty `uri` asks for an attribute without prefix.
    bool attribute(std::string_view uri, std::string_view local, std::string& value) const;
    // The URI bound to a prefix where the reader stands ("" the default namespace); empty when none.
    // In constant time, however many prefixes the document binds.
    std::string_view resolve(std::string_view prefix) const;

    // After a start element: its text up to its end element, which is consumed.
    // An element inside raises XmlPullError.
    QString readText();
    // After a start element: everything up to and including its end element.
    void skip();
    // After a start element: its content as the document has it, its end element consumed.
    std::string_view rawContent();

private:
    struct Attr {
        std::string_view prefix, local, raw;
    };
    struct Open {
        std::string_view qname;
        std::size_t bindings;  // namespace bindings before this element's own
    };

    [[noreturn]] void fail(const QString& why) const;
    void skipMisc();          // comments, processing instructions, white space outside the root
    void startTag();
    void endTag();
    void comment();
    void processingInstruction();
    std::string_view name();
    void spaces();
    std::string decode(std::string_view raw) const;
    void appendDecoded(QString& out, std::string_view raw) const;
    void setName(std::string_view qname, bool attribute);
    void leave();
    void bind(std::string_view prefix, std::string_view uri);
    // The character after the '<' at the reading place (none at the end): what kind of markup opens there.
    char afterLt() const { return at_ + 1 < doc_.size() ? doc_[at_ + 1] : '\0'; }

    std::string_view doc_;
    std::size_t at_ = 0;
    int maxDepth_;
    int maxNamespaces_;
    bool rootSeen_ = false;
    bool pendingEnd_ = false;  // an empty-element tag gives its end on the next call
    std::string_view local_, uri_, qname_;
    std::vector<Attr> attrs_;
    // The bindings in scope, the innermost last. A few are searched from the end;
    // past that many, each prefix's bindings are kept in a table of their own.
    std::vector<std::pair<std::string_view, std::string_view>> bindings_;
    std::unordered_map<std::string_view, std::vector<std::string_view>> byPrefix_;
    bool indexed_ = false;
    std::deque<std::string> decodedUris_;  // URIs that held references, decoded (kept for the views)
    std::vector<Open> open_;
};

} // namespace torka::net::soap
