#include "platform/net/soap/XmlPullReader.h"

#include "platform/net/soap/SoapValues.h"

namespace torka::net::soap {

namespace {

constexpr std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";
// Up to this many bindings in scope a search from the innermost is quicker than a table.
constexpr std::size_t kSearched = 16;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool endsName(char c) { return isSpace(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\''; }

// The UTF-8 bytes of a code point.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

XmlPullReader::XmlPullReader(std::string_view document, int maxDepth, int maxNamespaces)
    : doc_(document), maxDepth_(maxDepth), maxNamespaces_(maxNamespaces)
{
    if (doc_.substr(0, 3) == "\xEF\xBB\xBF")
        at_ = 3;
    bindings_.emplace_back("xml", kXmlNs);
}

void XmlPullReader::fail(const QString& why) const { throw XmlPullError(why); }

void XmlPullReader::spaces()
{
    while (at_ < doc_.size() && isSpace(doc_[at_]))
        ++at_;
}

std::string_view XmlPullReader::name()
{
    const std::size_t start = at_;
    while (at_ < doc_.size() && !endsName(doc_[at_]))
        ++at_;
    if (at_ == start)
        fail(at_ >= doc_.size() ? QStringLiteral("a resposta veio cortada") : QStringLiteral("XML inválido (nome esperado)"));
    return doc_.substr(start, at_ - start);
}

void XmlPullReader::comment()
{
    const std::size_t end = doc_.find("-->", at_ + 4);
    if (end == std::string_view::npos)
        fail(QStringLiteral("a resposta veio cortada"));
    at_ = end + 3;
}

void XmlPullReader::processingInstruction()
{
    const std::size_t end = doc_.find("?>", at_ + 2);
    if (end == std::string_view::npos)
        fail(QStringLiteral("a resposta veio cortada"));
    const std::string_view pi = doc_.substr(at_ + 2, end - at_ - 2);
    if (pi.substr(0, 4) == "xml " || pi.substr(0, 4) == "xml\t" || pi.substr(0, 4) == "xml\n" || pi.substr(0, 4) == "xml\r") {
        if (at_ != 0 && !(at_ == 3 && doc_.substr(0, 3) == "\xEF\xBB\xBF"))
            fail(QStringLiteral("XML inválido (declaração fora do início)"));
        // Only UTF-8: a reply in another encoding would be read wrong.
        const std::size_t enc = pi.find("encoding");
        if (enc != std::string_view::npos) {
            const std::size_t q = pi.find_first_of("\"'", enc);
            const std::size_t e = q == std::string_view::npos ? q : pi.find(pi[q], q + 1);
            if (e == std::string_view::npos)
                fail(QStringLiteral("XML inválido (declaração)"));
            std::string name(pi.substr(q + 1, e - q - 1));
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name != "utf-8" && name != "utf8")
                fail(QStringLiteral("a codificação %1 não é aceita (só UTF-8)").arg(WireText(pi.substr(q + 1, e - q - 1))));
        }
    }
    at_ = end + 2;
}

// Outside the root element: white space, comments and processing instructions only.
void XmlPullReader::skipMisc()
{
    for (;;) {
        spaces();
        if (doc_.compare(at_, 4, "<!--") == 0)
            comment();
        else if (doc_.compare(at_, 2, "<?") == 0)
            processingInstruction();
        else if (doc_.compare(at_, 2, "<!") == 0)
            fail(QStringLiteral("o documento tem uma DTD"));
        else
            return;
    }
}

std::string_view XmlPullReader::resolve(std::string_view prefix) const
{
    if (!indexed_) {
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
            if (it->first == prefix)
                return it->second;
        return {};
    }
    const auto found = byPrefix_.find(prefix);
    return found == byPrefix_.end() || found->second.empty() ? std::string_view() : found->second.back();
}

void XmlPullReader::bind(std::string_view prefix, std::string_view uri)
{
    // The "xml" binding of the start is none of the document's.
    if (static_cast<qsizetype>(bindings_.size()) > maxNamespaces_)
        fail(QStringLiteral("mais de %1 prefixos declarados ao mesmo tempo").arg(maxNamespaces_));
    bindings_.emplace_back(prefix, uri);
    if (indexed_) {
        byPrefix_[prefix].push_back(uri);
    } else if (bindings_.size() > kSearched) {
        for (const auto& [p, u] : bindings_)
            byPrefix_[p].push_back(u);
        indexed_ = true;
    }
}

void XmlPullReader::setName(std::string_view qname, bool attribute)
{
    const std::size_t colon = qname.find(':');
    qname_ = qname;
    if (colon == std::string_view::npos) {
        local_ = qname;
        uri_ = attribute ? std::string_view() : resolve({});
        return;
    }
    if (colon == 0 || colon + 1 == qname.size() || qname.find(':', colon + 1) != std::string_view::npos)
        fail(QStringLiteral("XML inválido (nome %1)").arg(WireText(qname)));
    local_ = qname.substr(colon + 1);
    const std::string_view prefix = qname.substr(0, colon);
    uri_ = resolve(prefix);
    if (uri_.empty())
        fail(QStringLiteral("o prefixo %1 não foi declarado").arg(WireText(prefix)));
}

void XmlPullReader::startTag()
{
    ++at_;  // '<'
    const std::string_view qname = name();
    attrs_.clear();
    const std::size_t mark = bindings_.size();
    for (;;) {
        const std::size_t before = at_;
        spaces();
        if (at_ >= doc_.size())
            fail(QStringLiteral("a resposta veio cortada"));
        const char c = doc_[at_];
        if (c == '>' || c == '/')
            break;
        if (at_ == before)
            fail(QStringLiteral("XML inválido (atributo sem espaço)"));
        const std::string_view attr = name();
        spaces();
        if (at_ >= doc_.size() || doc_[at_] != '=')
            fail(at_ >= doc_.size() ? QStringLiteral("a resposta veio cortada") : QStringLiteral("XML inválido (atributo sem valor)"));
        ++at_;
        spaces();
        if (at_ >= doc_.size() || (doc_[at_] != '"' && doc_[at_] != '\''))
            fail(at_ >= doc_.size() ? QStringLiteral("a resposta veio cortada") : QStringLiteral("XML inválido (valor sem aspas)"));
        const char quote = doc_[at_++];
        const std::size_t end = doc_.find(quote, at_);
        if (end == std::string_view::npos)
            fail(QStringLiteral("a resposta veio cortada"));
        const std::string_view raw = doc_.substr(at_, end - at_);
        if (raw.find('<') != std::string_view::npos)
            fail(QStringLiteral("XML inválido ('<' num atributo)"));
        at_ = end + 1;
        if (attr == "xmlns" || attr.substr(0, 6) == "xmlns:") {
            std::string_view uri = raw;
            if (raw.find('&') != std::string_view::npos)
                uri = decodedUris_.emplace_back(decode(raw));
            const std::string_view prefix = attr.size() > 5 ? attr.substr(6) : std::string_view();
            if (!prefix.empty() && uri.empty())
                fail(QStringLiteral("XML inválido (prefixo sem namespace)"));
            bind(prefix, uri);
            continue;
        }
        if (raw.find('&') != std::string_view::npos)
            (void)decode(raw);  // its references must be sound even if nobody reads it
        const std::size_t colon = attr.find(':');
        attrs_.push_back(colon == std::string_view::npos ? Attr{{}, attr, raw} : Attr{attr.substr(0, colon), attr.substr(colon + 1), raw});
    }
    for (const Attr& a : attrs_)
        if (!a.prefix.empty() && resolve(a.prefix).empty())
            fail(QStringLiteral("o prefixo %1 não foi declarado").arg(WireText(a.prefix)));
    setName(qname, false);
    if (doc_[at_] == '/') {
        if (at_ + 1 >= doc_.size() || doc_[at_ + 1] != '>')
            fail(at_ + 1 >= doc_.size() ? QStringLiteral("a resposta veio cortada") : QStringLiteral("XML inválido (marca vazia)"));
        at_ += 2;
        pendingEnd_ = true;
    } else {
        ++at_;
    }
    open_.push_back({qname, mark});
    if (static_cast<int>(open_.size()) > maxDepth_)
        fail(QStringLiteral("elementos aninhados em mais de %1 níveis").arg(maxDepth_));
    rootSeen_ = true;
}

// The end of the innermost open element: its name is the current one until the next token.
void XmlPullReader::leave()
{
    const Open closing = open_.back();
    setName(closing.qname, false);
    open_.pop_back();
    if (indexed_)
        for (std::size_t i = bindings_.size(); i > closing.bindings; --i)
            byPrefix_[bindings_[i - 1].first].pop_back();
    bindings_.resize(closing.bindings);
}

void XmlPullReader::endTag()
{
    at_ += 2;  // "</"
    const std::string_view qname = name();
    spaces();
    if (at_ >= doc_.size())
        fail(QStringLiteral("a resposta veio cortada"));
    if (doc_[at_] != '>')
        fail(QStringLiteral("XML inválido (fim de elemento)"));
    ++at_;
    if (open_.empty() || open_.back().qname != qname)
        fail(QStringLiteral("XML inválido (</%1> não fecha o elemento aberto)").arg(WireText(qname)));
    leave();
}

XmlPullReader::Token XmlPullReader::next()
{
    if (pendingEnd_) {
        pendingEnd_ = false;
        leave();
        return Token::End;
    }
    if (open_.empty()) {
        skipMisc();
        if (at_ >= doc_.size()) {
            if (!rootSeen_)
                fail(QStringLiteral("a resposta está vazia"));
            return Token::EndOfDocument;
        }
        if (rootSeen_ || doc_[at_] != '<')
            fail(QStringLiteral("XML inválido (conteúdo fora do elemento raiz)"));
        startTag();
        return Token::Start;
    }
    for (;;) {
        const std::size_t lt = doc_.find('<', at_);
        if (lt == std::string_view::npos)
            fail(QStringLiteral("a resposta veio cortada"));
        // Text between elements is not kept, but its references must be sound.
        if (doc_.substr(at_, lt - at_).find('&') != std::string_view::npos)
            (void)decode(doc_.substr(at_, lt - at_));
        at_ = lt;
        if (afterLt() == '/') {
            endTag();
            return Token::End;
        }
        if (afterLt() == '!' && doc_.compare(at_, 4, "<!--") == 0) {
            comment();
        } else if (afterLt() == '!' && doc_.compare(at_, 9, "<![CDATA[") == 0) {
            const std::size_t end = doc_.find("]]>", at_ + 9);
            if (end == std::string_view::npos)
                fail(QStringLiteral("a resposta veio cortada"));
            at_ = end + 3;
        } else if (afterLt() == '?') {
            processingInstruction();
        } else if (afterLt() == '!') {
            fail(QStringLiteral("o documento tem uma DTD"));
        } else {
            startTag();
            return Token::Start;
        }
    }
}

bool XmlPullReader::attribute(std::string_view uri, std::string_view local, std::string& value) const
{
    for (const Attr& a : attrs_) {
        if (a.local != local)
            continue;
        if (uri.empty() ? !a.prefix.empty() : (a.prefix.empty() || resolve(a.prefix) != uri))
            continue;
        value = a.raw.find('&') == std::string_view::npos ? std::string(a.raw) : decode(a.raw);
        return true;
    }
    return false;
}

std::string XmlPullReader::decode(std::string_view raw) const
{
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const std::size_t semi = raw.find(';', i);
        if (semi == std::string_view::npos)
            fail(QStringLiteral("XML inválido (referência sem ';')"));
        const std::string_view ref = raw.substr(i + 1, semi - i - 1);
        if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "amp") out += '&';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            char32_t code = 0;
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            if (digits.empty() || digits.size() > 8)
                fail(QStringLiteral("XML inválido (referência &%1;)").arg(WireText(ref)));
            for (const char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9') v = d - '0';
                else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                if (v < 0)
                    fail(QStringLiteral("XML inválido (referência &%1;)").arg(WireText(ref)));
                code = code * (hex ? 16 : 10) + static_cast<char32_t>(v);
            }
            const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
                                 || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
            if (!allowed)
                fail(QStringLiteral("XML inválido (referência &%1;)").arg(WireText(ref)));
            appendUtf8(out, code);
        } else {
            fail(QStringLiteral("o documento usa uma entidade (&%1;)").arg(WireText(ref)));
        }
        i = semi;
    }
    return out;
}

void XmlPullReader::appendDecoded(QString& out, std::string_view raw) const
{
    if (raw.find('&') == std::string_view::npos) {
        if (out.isEmpty())
            out = WireText(raw);
        else
            out += WireText(raw);
        return;
    }
    const std::string decoded = decode(raw);
    out += QString::fromUtf8(decoded.data(), static_cast<qsizetype>(decoded.size()));
}

QString XmlPullReader::readText()
{
    QString content;
    if (pendingEnd_) {
        next();
        return content;
    }
    for (;;) {
        const std::size_t lt = doc_.find('<', at_);
        if (lt == std::string_view::npos)
            fail(QStringLiteral("a resposta veio cortada"));
        appendDecoded(content, doc_.substr(at_, lt - at_));
        at_ = lt;
        if (afterLt() == '/') {
            endTag();
            return content;
        }
        if (afterLt() == '!' && doc_.compare(at_, 4, "<!--") == 0) {
            comment();
        } else if (afterLt() == '!' && doc_.compare(at_, 9, "<![CDATA[") == 0) {
            const std::size_t end = doc_.find("]]>", at_ + 9);
            if (end == std::string_view::npos)
                fail(QStringLiteral("a resposta veio cortada"));
            content += WireText(doc_.substr(at_ + 9, end - at_ - 9));
            at_ = end + 3;
        } else if (afterLt() == '?') {
            processingInstruction();
        } else {
            fail(QStringLiteral("o valor simples %1 contém elementos").arg(WireText(localName())));
        }
    }
}

void XmlPullReader::skip()
{
    for (int depth = 1; depth > 0;) {
        const Token t = next();
        if (t == Token::Start)
            ++depth;
        else if (t == Token::End)
            --depth;
        else
            fail(QStringLiteral("a resposta veio cortada"));
    }
}

std::string_view XmlPullReader::rawContent()
{
    const std::size_t start = at_;
    if (pendingEnd_) {
        next();
        return {};
    }
    skip();
    // The element's own end tag is the last "</" before where the reader stands.
    return doc_.substr(start, doc_.rfind("</", at_ - 1) - start);
}

} // namespace torka::net::soap
