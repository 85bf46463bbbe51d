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
std::string Walk(std::string_view doc, int maxDepth = 16)
{
    std::string out;
    try {
        XmlPullReader xml(doc, maxDepth);
        for (auto t = xml.next(); t != XmlPullReader::Token::EndOfDocument; t = xml.next())
            if (t == XmlPullReader::Token::Start)
                out += "{" + std::string(xml.namespaceUri()) + "}" + std::string(xml.localName()) + "\n";
    } catch (const XmlPullError& e) {
        out += "refused: " + e.why().toStdString();
    }
    return out;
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
