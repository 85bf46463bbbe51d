// The reply reader's XML layer and its failures half-way: documents it must
// refuse, names it must resolve whatever the prefixes, and every cut of a
// recorded reply refused without a half-built object left behind.
#include "platform/net/ContratosSoapTeste.h"

#include "SourceDir.h"
#include "platform/net/soap/SoapEnvelope.h"
#include "platform/net/soap/XmlPullReader.h"

#include <QFile>

#include <limits>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::net::soap;
using namespace torka::test::soap;

namespace {

// Every element of a document as "{uri}local" lines, or the reason it was refused.
std::string Walk(std::string_view doc, int maxDepth = 16, int maxNamespaces = 1000)
{
    std::string out;
    try {
        XmlPullReader xml(doc, maxDepth, maxNamespaces);
        for (auto t = xml.next(); t != XmlPullReader::Token::EndOfDocument; t = xml.next())
            if (t == XmlPullReader::Token::Start)
                out += "{" + std::string(xml.namespaceUri()) + "}" + std::string(xml.localName()) + "\n";
    } catch (const XmlPullError& e) {
        out += "refused: " + e.why().toStdString();
    }
    return out;
}

// xmlns:pFROM='urn:FROM' ... up to pTO-1.
std::string Prefixes(int from, int to, const char* uri = "urn:")
{
    std::string out;
    for (int i = from; i < to; ++i)
        out += " xmlns:p" + std::to_string(i) + "='" + uri + std::to_string(i) + "'";
    return out;
}

const char* kEnvelope = "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/' "
                        "xmlns:i='http://www.w3.org/2001/XMLSchema-instance'><e:Body>";

// The load contract's operations in RPC with SOAP encoding, where references may stand.
const RegisteredInterface& CargasRpc()
{
    static constexpr InterfaceInfo interfaces[] = {
        {"ICargasRpc", ns::WcfService, "urn:ICargasRpc#%operationName%", Style::Rpc, kCargaOperations}};
    static const bool registered = [] {
        const_cast<Registry&>(RegistroTeste()).Register(Contract{{}, {}, interfaces});
        return true;
    }();
    (void)registered;
    return *RegistroTeste().FindInterface("ICargasRpc");
}

// An RPC reply of AdicionarCarga: `result` inside the result element, `after` beside the reply's element.
QByteArray RpcReply(const std::string& result, const std::string& after = {})
{
    return QByteArray(kEnvelope) + "<r:AdicionarCargaResponse xmlns:r='http://tempuri.org/'><AdicionarCargaResult>" +
           QByteArray::fromStdString(result) + "</AdicionarCargaResult></r:AdicionarCargaResponse>" +
           QByteArray::fromStdString(after) + "</e:Body></e:Envelope>";
}

// What reading the reply gives: "read", or the reason it was refused.
std::string Outcome(const RegisteredInterface& in, const QByteArray& reply, const ReadLimits& limits = {})
{
    try {
        ReadReply(in, *in.Operation("AdicionarCarga"), reply, QStringLiteral("cargas"), limits);
        return "read";
    } catch (const SoapTransportError& e) {
        return "refused: " + e.Message().toStdString();
    }
}

} // namespace

TEST(XmlPullReader, RefusesWhatAReplyMayNotHold)
{
    struct Case {
        const char* doc;
        const char* because;  // a part of the reason
    } cases[] = {
        {"<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>", "DTD"},
        {"<a>&e;</a>", "entidade"},
        {"<a x='&e;'/>", "entidade"},
        {"<a>&#0;</a>", "referência"},
        {"<a>&#xD800;</a>", "referência"},
        {"<a>&amp</a>", "';'"},
        {"<a><b></a></b>", "não fecha"},
        {"<a></b>", "não fecha"},
        {"<p:a/>", "prefixo p"},
        {"<a p:x='1'/>", "prefixo p"},
        {"<a xmlns:p=''/>", "prefixo sem namespace"},
        {"<a x=1/>", "aspas"},
        {"<a x='<'/>", "'<'"},
        {"<a x='1'y='2'/>", "espaço"},
        {"texto<a/>", "fora do elemento raiz"},
        {"<a/><b/>", "fora do elemento raiz"},
        {"<a/>texto", "fora do elemento raiz"},
        {"<?xml version='1.0' encoding='ISO-8859-1'?><a/>", "ISO-8859-1"},
        {" <?xml version='1.0'?><a/>", "declaração"},
        {"", "vazia"},
        {"<a><b>", "cortada"},
        {"<a><b", "cortada"},
        {"<a x='1", "cortada"},
        {"<a><!-- sem fim", "cortada"},
        {"<a><![CDATA[ sem fim", "cortada"},
        {"<a><b><c><d/></c></b></a>", "níveis"},  // deeper than 3
    };
    for (const Case& c : cases) {
        const std::string walked = Walk(c.doc, std::string_view(c.because) == "níveis" ? 3 : 16);
        EXPECT_NE(walked.find("refused: "), std::string::npos) << c.doc << "\n" << walked;
        EXPECT_NE(walked.find(c.because), std::string::npos) << c.doc << "\n" << walked;
    }
}

TEST(XmlPullReader, NamesAreResolvedWhateverThePrefixesAndTextIsDecoded)
{
    EXPECT_EQ(Walk("\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><!-- c --><x:a xmlns:x='urn:1' xmlns='urn:d'>"
                   "<b/><y:c xmlns:y='urn:1'><d xmlns=''/></y:c><?pi ok?><x:e xmlns:x='urn:2'/></x:a>"),
              "{urn:1}a\n{urn:d}b\n{urn:1}c\n{}d\n{urn:2}e\n");

    XmlPullReader xml("<a xmlns:i='http://www.w3.org/2001/XMLSchema-instance' i:nil='tr&#117;e' plain=\"&quot;x&apos;\">"
                      "S&#xE3;o &amp; <![CDATA[<cru>]]> Jos&#233;<!-- fora --></a>",
                      8);
    ASSERT_EQ(xml.next(), XmlPullReader::Token::Start);
    std::string value;
    ASSERT_TRUE(xml.attribute(ns::Xsi, "nil", value));
    EXPECT_EQ(value, "true");
    ASSERT_TRUE(xml.attribute({}, "plain", value));
    EXPECT_EQ(value, "\"x'");
    EXPECT_FALSE(xml.attribute(ns::Xsi, "plain", value));  // an attribute without prefix has no namespace
    EXPECT_EQ(xml.readText(), QStringLiteral("São & <cru> José"));
    EXPECT_EQ(xml.next(), XmlPullReader::Token::EndOfDocument);
}

TEST(XmlPullReader, ManyPrefixesResolveAsFewDoAndTheirScopesEnd)
{
    // Past a few bindings in scope the reader keeps a table per prefix: what it
    // answers must stay what the innermost binding says, and leaving an element
    // must give back the bindings it hid.
    struct Case {
        std::string doc;
        std::string walked;
    } cases[] = {
        {"<r" + Prefixes(0, 40) + "><p3:a/><x xmlns:p3='urn:novo'><p3:b p39:y='1'/><p39:c/></x><p3:d/></r>",
         "{}r\n{urn:3}a\n{}x\n{urn:novo}b\n{urn:39}c\n{urn:3}d\n"},
        // The table begun inside an element: after its end the outer bindings hold alone.
        {"<a xmlns:q='urn:q'><b" + Prefixes(0, 30) + " xmlns:q='urn:q2'><q:c/><p29:d/></b><q:e/><p5:f/></a>",
         "{}a\n{}b\n{urn:q2}c\n{urn:29}d\n{urn:q}e\nrefused: o prefixo p5 não foi declarado"},
        // A default namespace among many, and undeclared again.
        {"<a xmlns='urn:d'" + Prefixes(0, 20) + "><b/><c xmlns=''><d/></c><e/></a>", "{urn:d}a\n{urn:d}b\n{}c\n{}d\n{urn:d}e\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.doc), c.walked) << c.doc.substr(0, 80);

    // The bindings in scope at once are limited; the same number in turn is not.
    EXPECT_NE(Walk("<a" + Prefixes(0, 5) + "/>", 16, 4).find("refused: mais de 4 prefixos"), std::string::npos);
    EXPECT_EQ(Walk("<a><b" + Prefixes(0, 4) + "/><c" + Prefixes(4, 8) + "/></a>", 16, 4), "{}a\n{}b\n{}c\n");
}

TEST(SoapReply, AReferenceWaitsInAPlaceThatNothingLaterCanFreeOrMove)
{
    const RegisteredInterface& in = CargasRpc();
    // References filled in any order, items and a field alike.
    {
        const QByteArray reply = RpcReply(
            "<Mensagem>ok</Mensagem><Objeto><Pedidos><item href='#p2'/><item href='#p1'/></Pedidos>"
            "<Transportador href='#t'/></Objeto>",
            "<x id='t'><Codigo>9</Codigo></x><x id='p1'><Numero>1</Numero></x><x id='p2'><Numero>2</Numero></x>");
        const auto back = ReadReply(in, *in.Operation("AdicionarCarga"), reply, QStringLiteral("cargas"));
        const SoapObject& carga = *back->Object("AdicionarCargaResult")->Object("Objeto");
        ASSERT_EQ(carga.Objects("Pedidos").size(), 2u);
        EXPECT_EQ(carga.Objects("Pedidos")[0]->String("Numero"), QStringLiteral("2"));
        EXPECT_EQ(carga.Objects("Pedidos")[1]->String("Numero"), QStringLiteral("1"));
        EXPECT_EQ(carga.Object("Transportador")->Long("Codigo"), 9);
    }
    // A later element that would replace what a reference waits in: refused, and
    // nothing is written where a freed object stood (the sanitizers watch).
    struct Case {
        const char* name;
        std::string result, after, because;
    } cases[] = {
        {"its holder replaced", "<Objeto><Transportador href='#t'/></Objeto><Objeto/>", "<x id='t'><Codigo>1</Codigo></x>",
         "o campo Objeto de RetornoOfCarga veio mais de uma vez"},
        {"its holder replaced by nil", "<Objeto><Transportador href='#t'/></Objeto><Objeto i:nil='true'/>",
         "<x id='t'/>", "veio mais de uma vez"},
        {"its array replaced by an empty one", "<Objeto><Pedidos><item href='#p'/></Pedidos><Pedidos/></Objeto>",
         "<x id='p'/>", "o campo Pedidos de Carga veio mais de uma vez"},
        {"its array replaced by nil", "<Objeto><Pedidos><item href='#p'/></Pedidos><Pedidos i:nil='true'/></Objeto>",
         "<x id='p'/>", "veio mais de uma vez"},
        {"its field given again", "<Objeto><Transportador href='#t'/><Transportador><Codigo>2</Codigo></Transportador></Objeto>",
         "<x id='t'/>", "o campo Transportador de Carga veio mais de uma vez"},
        {"a reference to nothing", "<Objeto><Transportador href='#t'/></Objeto>", "<x id='u'/>", "a referência #t não tem elemento"},
        {"a reference without '#'", "<Objeto><Transportador href='t'/></Objeto>", "<x id='t'/>", "não aponta"},
        {"two references, one element", "<Objeto><Pedidos><item href='#p'/><item href='#p'/></Pedidos></Objeto>",
         "<x id='p'/>", "a referência #p não tem elemento"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcome(in, RpcReply(c.result, c.after)).find("refused: "), 0u) << c.name;
    for (const Case& c : cases)
        EXPECT_NE(Outcome(in, RpcReply(c.result, c.after)).find(c.because), std::string::npos)
            << c.name << ": " << Outcome(in, RpcReply(c.result, c.after));

    // In a literal reply a reference is refused where it stands.
    const RegisteredInterface& literal = *RegistroTeste().FindInterface("ICargas");
    const QByteArray document = QByteArray(kEnvelope) +
        "<AdicionarCargaResponse xmlns='http://tempuri.org/'><AdicionarCargaResult "
        "xmlns:a='http://schemas.datacontract.org/2004/07/ZAZ.WebService'><a:Objeto><b:Transportador "
        "xmlns:b='http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga' href='#t'/>"
        "</a:Objeto><a:Objeto/></AdicionarCargaResult></AdicionarCargaResponse><x id='t'/></e:Body></e:Envelope>";
    EXPECT_NE(Outcome(literal, document).find("o elemento Transportador é uma referência (href)"), std::string::npos)
        << Outcome(literal, document);
}

TEST(SoapReply, OnlyTheOperationsOwnReplyIsRead)
{
    const RegisteredInterface& literal = *RegistroTeste().FindInterface("ICargas");
    const char* result = "<AdicionarCargaResult xmlns:a='http://schemas.datacontract.org/2004/07/ZAZ.WebService'>"
                         "<a:Status>true</a:Status></AdicionarCargaResult>";
    auto literalReply = [&](const std::string& open, const std::string& close) {
        return QByteArray(kEnvelope) + QByteArray::fromStdString(open) + result + QByteArray::fromStdString(close) +
               "</e:Body></e:Envelope>";
    };
    struct Case {
        const char* name;
        QByteArray reply;
        const RegisteredInterface* in;
        std::string outcome;  // "read" or a part of the reason
    } cases[] = {
        {"its own", literalReply("<AdicionarCargaResponse xmlns='http://tempuri.org/'>", "</AdicionarCargaResponse>"), &literal,
         "read"},
        {"another operation's",
         literalReply("<OutraOperacaoResponse xmlns='http://tempuri.org/'>", "</OutraOperacaoResponse>"), &literal,
         "o corpo traz {http://tempuri.org/}OutraOperacaoResponse, não AdicionarCargaResponse (a resposta de AdicionarCarga)"},
        {"another operation's without namespace", literalReply("<OutraOperacaoResponse>", "</OutraOperacaoResponse>"),
         &literal, "o corpo traz OutraOperacaoResponse, não AdicionarCargaResponse"},
        {"the request itself", literalReply("<AdicionarCarga xmlns='http://tempuri.org/'>", "</AdicionarCarga>"), &literal,
         "{http://tempuri.org/}AdicionarCarga,"},
        {"an empty body", QByteArray(kEnvelope) + "</e:Body></e:Envelope>", &literal, "o corpo não traz AdicionarCargaResponse"},
        {"RPC, its own", RpcReply("<Status>true</Status>"), &CargasRpc(), "read"},
        {"RPC, another operation's",
         QByteArray(kEnvelope) + "<r:OutraOperacaoResponse xmlns:r='http://tempuri.org/'><return/></r:OutraOperacaoResponse>"
                                 "</e:Body></e:Envelope>",
         &CargasRpc(), "OutraOperacaoResponse"},
    };
    for (const Case& c : cases) {
        const std::string got = Outcome(*c.in, c.reply);
        if (c.outcome == "read")
            EXPECT_EQ(got, "read") << c.name;
        else
            EXPECT_NE(got.find(c.outcome), std::string::npos) << c.name << ": " << got;
    }
}

TEST(SoapReply, WhatAReplyBuildsIsLimitedByItsObjectsAndByItsSize)
{
    const RegisteredInterface& in = CargasRpc();
    // n items of a class of one short field: each a few bytes of XML, a whole object and its field in memory.
    auto items = [](int n, const char* item) {
        std::string out = "<Objeto><Pedidos>";
        for (int i = 0; i < n; ++i)
            out += item;
        return out + "</Pedidos></Objeto>";
    };
    ReadLimits fewObjects;
    fewObjects.maxObjects = 10;
    ReadLimits manyObjects;
    manyObjects.maxObjects = 1 << 30;
    struct Case {
        const char* name;
        QByteArray reply;
        ReadLimits limits;
        std::string outcome;
    } cases[] = {
        {"ten objects", RpcReply(items(8, "<i/>")), fewObjects, "read"},  // the result, the load and eight items
        {"eleven objects", RpcReply(items(9, "<i/>")), fewObjects, "tem mais de 10 objetos"},
        {"small items within their room", RpcReply(items(40000, "<item><Numero>Pedido 12345</Numero></item>")), manyObjects,
         "read"},
        // 90,000 items of 16 bytes: over a megabyte of XML that would build more than six times itself.
        {"small items past their room", RpcReply(items(90000, "<i><Numero/></i>")), manyObjects, "montaria mais de"},
        {"the default limit of objects", RpcReply(items(100001, "<item></item>")), ReadLimits{}, "tem mais de 100000 objetos"},
    };
    for (const Case& c : cases) {
        const std::string got = Outcome(in, c.reply, c.limits);
        if (c.outcome == "read")
            EXPECT_EQ(got, "read") << c.name;
        else
            EXPECT_NE(got.find(c.outcome), std::string::npos) << c.name << ": " << got.substr(0, 300);
    }
}

TEST(SoapReply, RepliesMadeAtRandomOfReferencesNilsAndPrefixesGiveAnObjectOrAnErrorOfTheCall)
{
    // Pieces a reply of the load contract is made of, the ones that moved objects
    // under a waiting reference among them; put together at random, in both
    // styles, under the sanitizers. Whatever comes out must be an object or a
    // SoapTransportError, never a crash, a stray exception or a leak.
    static const char* const pieces[] = {
        "<Objeto>", "</Objeto>", "<Objeto i:nil='true'/>", "<Objeto href='#a'/>",
        "<Transportador href='#a'/>", "<Transportador href='#b'>", "<Transportador>", "</Transportador>",
        "<Pedidos>", "</Pedidos>", "<Pedidos/>", "<Pedidos i:nil='true'/>", "<item href='#a'/>", "<item href='#b'/>",
        "<item>", "</item>", "<item i:nil='true'/>", "<Codigo>1</Codigo>", "<Numero>x</Numero>",
        "<Status>true</Status>", "<Mensagem/>", "<x id='a'>", "<x id='b'>", "</x>", "<x id='a'/>", "<x id='b'/>",
        "<p:Objeto xmlns:p='http://schemas.datacontract.org/2004/07/ZAZ.WebService'>", "</p:Objeto>",
        "<q:Codigo xmlns:q='urn:q'>2</q:Codigo>", "<Produtos><item/></Produtos>",
    };
    const RegisteredInterface* interfaces[] = {&CargasRpc(), RegistroTeste().FindInterface("ICargas")};
    std::uint32_t seed = 20261218;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int read = 0, refused = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string result, after;
        for (int n = static_cast<int>(next() % 12); n > 0; --n)
            result += pieces[next() % std::size(pieces)];
        for (int n = static_cast<int>(next() % 4); n > 0; --n)
            after += pieces[next() % std::size(pieces)];
        const RegisteredInterface& in = *interfaces[round % 2];
        QByteArray reply = RpcReply(result, after);
        if (&in != &CargasRpc())
            reply.replace("<r:AdicionarCargaResponse xmlns:r='http://tempuri.org/'>", "<AdicionarCargaResponse xmlns='http://tempuri.org/'>")
                .replace("</r:AdicionarCargaResponse>", "</AdicionarCargaResponse>");
        try {
            ReadReply(in, *in.Operation("AdicionarCarga"), reply, QStringLiteral("cargas"));
            ++read;
        } catch (const SoapTransportError& e) {
            EXPECT_EQ(e.kind(), SoapTransportError::Kind::Reply);
            ++refused;
        }
    }
    // Both roads taken many times.
    EXPECT_GT(read, 200);
    EXPECT_GT(refused, 200);
}

TEST(SoapReply, EveryCutOfARecordedReplyIsRefusedAndLeavesNothingBehind)
{
    // The sanitizers see the objects built before each failure freed; no cut may give a reply.
    const RegisteredInterface& in = *RegistroTeste().FindInterface("IPLHCep");
    const RegisteredOperation& op = *in.Operation("ConsultaEndereco");
    QFile file(torka::test::sourcePath(QStringLiteral("tests/platform/net/soap/consulta_endereco_resposta.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll().trimmed();
    EXPECT_EQ(ReadReply(in, op, whole, QStringLiteral("cep"))->Objects("return").size(), 3u);
    int refused = 0;
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        try {
            ReadReply(in, op, whole.left(cut), QStringLiteral("cep"));
            ADD_FAILURE() << "a reply cut at " << cut << " was read";
        } catch (const SoapTransportError& e) {
            EXPECT_EQ(e.kind(), SoapTransportError::Kind::Reply);
            ++refused;
        }
    }
    EXPECT_EQ(refused, whole.size());
}

TEST(SoapReply, AReferenceWithoutItsElementAndASizePastTheLimitAreRefused)
{
    const RegisteredInterface& in = *RegistroTeste().FindInterface("IPLHCep");
    const RegisteredOperation& op = *in.Operation("ConsultaCep");
    const QByteArray dangling =
        "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body><r:ConsultaCepResponse "
        "xmlns:r='urn:U_PLH-IPLHCep'><return><item href='#9'/></return></r:ConsultaCepResponse></e:Body></e:Envelope>";
    try {
        ReadReply(in, op, dangling, QStringLiteral("cep"));
        ADD_FAILURE() << "read";
    } catch (const SoapTransportError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("#9"))) << e.what();
    }
    ReadLimits small;
    small.maxBytes = 100;
    EXPECT_THROW(ReadReply(in, op, dangling, QStringLiteral("cep"), small), SoapTransportError);
}

TEST(SoapReply, WhatTheWriterWritesTheReaderReadsBackInBothStyles)
{
    // RPC: a struct array with an accented text, an empty text and a nil member.
    {
        const RegisteredInterface& in = *RegistroTeste().FindInterface("IPLHCep");
        const RegisteredOperation& op = *in.Operation("ConsultaCep");
        SoapObject response(*op.response);
        SoapObject& first = response.New("return");
        first.Set("cep", QStringLiteral("01001000"));
        first.Set("endereco", QStringLiteral("PRAÇA DA SÉ <1> & \"2\""));
        first.Set("bairro", QString());
        SoapObject& second = response.New("return");
        second.SetNil("uf");
        const QByteArray xml = WriteEnvelope(response, "ConsultaCepResponse", kCepServiceNs, {Style::Rpc});
        EXPECT_TRUE(xml.contains("arrayType=\"ns2:CepStruct[2]\"")) << xml.constData();
        const auto back = ReadReply(in, op, xml, QStringLiteral("cep"));
        const ObjectList& items = back->Objects("return");
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0]->String("endereco"), QStringLiteral("PRAÇA DA SÉ <1> & \"2\""));
        EXPECT_TRUE(items[0]->IsPresent("bairro"));
        EXPECT_FALSE(items[0]->IsPresent("uf"));
        EXPECT_TRUE(items[1]->IsNil("uf"));
    }
    // Document: every kind, an heir named by xsi:type, nested arrays.
    {
        const RegisteredInterface& in = *RegistroTeste().FindInterface("ICargas");
        const RegisteredOperation& op = *in.Operation("AdicionarCarga");
        SoapObject response(*op.response);
        SoapObject& retorno = response.New("AdicionarCargaResult");
        retorno.Set("Status", false);
        auto heir = std::make_unique<SoapObject>(RegistroTeste().Class(kCargaNs, "CargaFracionada"));
        heir->Set("DataCriacao", ReadDateTime(QStringLiteral("2026-12-18T08:30:15.123456789+05:30")));
        heir->SetEnum("Situacao", QStringLiteral("Concluída"));
        heir->Set("Valor", Decimal::FromText(QStringLiteral("-0.000001")));
        SoapObject& pedido = heir->New("Pedidos");
        pedido.Set("Observacoes", QStringList{QStringLiteral("a"), QString()});
        pedido.Set("Quantidades", QList<qint32>{1, -2});
        SoapObject& produto = pedido.New("Produtos");
        produto.Set("Codigo", std::numeric_limits<qint64>::min());
        produto.Set("Foto", QByteArray("\x00\xff", 2));
        produto.Set("Peso", -0.1);
        produto.New("Categoria").New("Subcategoria").Set("Nome", QStringLiteral("miúdos"));
        retorno.Set("Objeto", std::move(heir));
        const QByteArray xml = WriteEnvelope(response, "AdicionarCargaResponse", ns::WcfService, {});
        const auto back = ReadReply(in, op, xml, QStringLiteral("cargas"));
        const SoapObject* r = back->Object("AdicionarCargaResult");
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->IsPresent("Status"));
        EXPECT_FALSE(r->Boolean("Status"));
        const SoapObject* c = r->Object("Objeto");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->type().wireName(), "CargaFracionada");
        EXPECT_EQ(WriteDateTime(*c->DateTime("DataCriacao")), QStringLiteral("2026-12-18T08:30:15.123456789+05:30"));
        EXPECT_EQ(c->EnumText("Situacao"), QStringLiteral("Concluída"));
        EXPECT_EQ(c->DecimalValue("Valor")->text(), QStringLiteral("-0.000001"));
        const SoapObject& p = *c->Objects("Pedidos").at(0);
        EXPECT_EQ(p.Strings("Observacoes"), (QStringList{QStringLiteral("a"), QString()}));
        EXPECT_EQ(p.Ints("Quantidades"), (QList<qint32>{1, -2}));
        const SoapObject& prod = *p.Objects("Produtos").at(0);
        EXPECT_EQ(prod.Long("Codigo"), std::numeric_limits<qint64>::min());
        EXPECT_EQ(prod.Bytes("Foto"), QByteArray("\x00\xff", 2));
        EXPECT_EQ(prod.Double("Peso"), -0.1);
        EXPECT_EQ(prod.Object("Categoria")->Object("Subcategoria")->String("Nome"), QStringLiteral("miúdos"));
        EXPECT_FALSE(prod.IsPresent("Descricao"));
    }
}
