// The SOAP runtime without a network: the value codecs, the message objects'
// presence and ownership, the contract check, and the requests the writer
// makes for an RPC call and a document/literal call (compared with golden
// envelopes after canonicalisation).
#include "platform/net/ContratosSoapTeste.h"
#include "platform/net/XmlCanonico.h"

#include "SourceDir.h"
#include "platform/net/soap/SoapEnvelope.h"

#include <QFile>

#include <cstring>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace torka;
using namespace torka::net::soap;
using namespace torka::test::soap;
using torka::test::XmlCanonico;

namespace {

QByteArray Golden(const QString& name)
{
    QFile file(torka::test::sourcePath(QStringLiteral("tests/platform/net/soap/") + name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no golden file " << name.toStdString();
    return file.readAll();
}

const MessageClass& Carga() { return RegistroTeste().Class(kCargaNs, "Carga"); }

} // namespace

TEST(SoapValues, IntegersAreRangeCheckedAndRefuseWhatIsNoInteger)
{
    EXPECT_EQ(ReadInt(QStringLiteral(" -2147483648 ")), std::numeric_limits<qint32>::min());
    EXPECT_EQ(ReadInt(QStringLiteral("+2147483647")), std::numeric_limits<qint32>::max());
    EXPECT_EQ(ReadLong(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max());
    for (const char* bad : {"2147483648", "-2147483649", "1.0", "1e3", "", "+", "12a", "0x10", "1 2"})
        EXPECT_THROW(ReadInt(QString::fromLatin1(bad)), SoapValueError) << bad;
    for (const char* bad : {"9223372036854775808", "-9223372036854775809"})
        EXPECT_THROW(ReadLong(QString::fromLatin1(bad)), SoapValueError) << bad;
}

TEST(SoapValues, DoublesKeepInfinityNaNAndTheirShortestText)
{
    EXPECT_TRUE(std::isinf(ReadDouble(QStringLiteral("INF"))));
    EXPECT_LT(ReadDouble(QStringLiteral("-INF")), 0);
    EXPECT_TRUE(std::isnan(ReadDouble(QStringLiteral("NaN"))));
    EXPECT_EQ(ReadDouble(QStringLiteral("1.5E3")), 1500.0);
    EXPECT_EQ(ReadDouble(QStringLiteral(".5")), 0.5);
    for (const char* bad : {"inf", "nan", "Infinity", "0x1p3", "1,5", "", "e5", "1e", "--1"})
        EXPECT_THROW(ReadDouble(QString::fromLatin1(bad)), SoapValueError) << bad;
    for (double v : {0.1, 1.0 / 3.0, -2.5e-300, 1e21, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(ReadDouble(WriteDouble(v)), v) << WriteDouble(v).toStdString();
    EXPECT_EQ(WriteDouble(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN"));
    EXPECT_EQ(WriteDouble(-std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
}

// Every text of the double's form reads as Qt's own reading of it, to the last bit: shortest
// and 17-digit texts of values over the whole range, signs, exponents, the range's edges.
TEST(SoapValues, DoublesReadAsQtReadsThemToTheLastBit)
{
    QStringList textos{QStringLiteral("+1.5"), QStringLiteral("1."), QStringLiteral("-0"), QStringLiteral("0.000"),
                       QStringLiteral("1e308"), QStringLiteral("1.7976931348623157e308"), QStringLiteral("2.2250738585072014E-308"),
                       QStringLiteral("2.2250738585072011e-308"), QStringLiteral("4.9e-324"), QStringLiteral("1e-400"),
                       QStringLiteral("1e400"), QStringLiteral("-1e400"), QStringLiteral("00012.50e+01"),
                       QStringLiteral("0.1000000000000000055511151231257827021181583404541015625"),
                       QStringLiteral("9007199254740993"), QStringLiteral(" 7.25 ")};
    quint64 bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 2000; ++i) {
        bits = bits * 6364136223846793005ull + 1442695040888963407ull;
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        textos << WriteDouble(v) << QString::number(v, 'g', 17) << QString::number(v, 'e', 3);
    }
    for (const QString& t : std::as_const(textos)) {
        bool ok = false;
        const double qt = t.trimmed().toDouble(&ok);
        if (!ok && !std::isinf(qt)) {
            EXPECT_THROW(ReadDouble(t), SoapValueError) << t.toStdString();
            continue;
        }
        const double lido = ReadDouble(t);
        EXPECT_EQ(std::memcmp(&lido, &qt, sizeof lido), 0) << t.toStdString();
    }
}

TEST(SoapValues, BooleansDecimalsAndBase64)
{
    EXPECT_TRUE(ReadBoolean(QStringLiteral("1")));
    EXPECT_FALSE(ReadBoolean(QStringLiteral(" false ")));
    EXPECT_THROW(ReadBoolean(QStringLiteral("True")), SoapValueError);
    // The decimal keeps its text: no binary double between the wire and the caller.
    EXPECT_EQ(Decimal::FromText(QStringLiteral("12345678901234567.89")).text(), QStringLiteral("12345678901234567.89"));
    EXPECT_EQ(Decimal::FromText(QStringLiteral("-.50")).text(), QStringLiteral("-.50"));
    for (const char* bad : {"1e3", "1.2.3", "", ".", "INF", "1,5", "- 1"})
        EXPECT_THROW(Decimal::FromText(QString::fromLatin1(bad)), SoapValueError) << bad;
    EXPECT_EQ(ReadBase64(QStringLiteral("AAEC\r\n/w==")), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_THROW(ReadBase64(QStringLiteral("AA*=")), SoapValueError);
}

TEST(SoapValues, DateTimesKeepTheirFractionAndZone)
{
    struct Case {
        const char* text;
        int nanoseconds;
        std::optional<int> offset;
        const char* written;
    } cases[] = {
        {"2026-12-18T08:30:15", 0, std::nullopt, "2026-12-18T08:30:15"},
        {"2026-12-18T08:30:15.25-03:00", 250000000, -180, "2026-12-18T08:30:15.25-03:00"},
        {"2026-12-18T08:30:15.1234567Z", 123456700, 0, "2026-12-18T08:30:15.1234567Z"},
        {"2024-02-29T23:59:59+14:00", 0, 840, "2024-02-29T23:59:59+14:00"},
        {"2026-01-01T00:00:00+00:00", 0, 0, "2026-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) {
        const XsDateTime v = ReadDateTime(QString::fromLatin1(c.text));
        EXPECT_EQ(v.nanoseconds, c.nanoseconds) << c.text;
        EXPECT_EQ(v.offsetMinutes, c.offset) << c.text;
        EXPECT_EQ(WriteDateTime(v), QString::fromLatin1(c.written)) << c.text;
    }
    // The same instant whatever the zone it was written in.
    EXPECT_EQ(ReadDateTime(QStringLiteral("2026-12-18T08:30:00-03:00")).ToDateTime().toUTC(),
              ReadDateTime(QStringLiteral("2026-12-18T11:30:00Z")).ToDateTime().toUTC());
    for (const char* bad : {"2026-02-30T00:00:00", "2026-12-18 08:30:15", "2026-12-18T24:00:00", "2026-12-18T08:30:15.",
                            "2026-12-18T08:30:15.1234567890", "2026-12-18T08:30:15+15:00", "2026-12-18T08:30:15-0300",
                            "2026-12-18", "26-12-18T08:30:15"})
        EXPECT_THROW(ReadDateTime(QString::fromLatin1(bad)), SoapValueError) << bad;
}

TEST(SoapMessage, PresenceTellsAnAssignedEmptyValueFromAnAbsentOne)
{
    SoapObject carga(Carga());
    EXPECT_FALSE(carga.IsPresent("Codigo"));
    EXPECT_EQ(carga.Int("Codigo"), 0);
    carga.Set("Codigo", 0);
    EXPECT_TRUE(carga.IsPresent("Codigo"));
    carga.SetNil("Transportador");
    EXPECT_TRUE(carga.IsNil("Transportador"));
    EXPECT_EQ(carga.Object("Transportador"), nullptr);
    carga.SetEnum("Situacao", QStringLiteral("Concluída"));
    EXPECT_EQ(carga.Enum("Situacao").index, 2);
    EXPECT_EQ(carga.EnumText("Situacao"), QStringLiteral("Concluída"));

    // Faults of the program: a field the class lacks, a value of another kind, a value the enumeration lacks,
    // nil on a field that cannot be nil, an object of a class the field does not hold.
    EXPECT_THROW(carga.Set("Inexistente", 1), SoapError);
    EXPECT_THROW(carga.Set("Codigo", QStringLiteral("1")), SoapError);
    EXPECT_THROW(carga.Int("Valor"), SoapError);
    EXPECT_THROW(carga.SetEnum("Situacao", QStringLiteral("Concluida")), SoapError);
    EXPECT_THROW(carga.SetNil("Codigo"), SoapError);
    EXPECT_THROW(carga.Set("Transportador", std::make_unique<SoapObject>(RegistroTeste().Class(kCargaNs, "Pedido"))),
                 SoapError);
    // An heir goes where its base is expected.
    auto retorno = std::make_unique<SoapObject>(RegistroTeste().Class(kZazNs, "RetornoOfCarga"));
    EXPECT_NO_THROW(retorno->Set("Objeto", std::make_unique<SoapObject>(RegistroTeste().Class(kCargaNs, "CargaFracionada"))));
}

TEST(SoapMessage, ATreeAHundredThousandLevelsDeepAndItsArraysAreFreedWhole)
{
    // Freed without recursion: a recursive destructor would overflow the stack here, and the
    // sanitizers see every object of the tree freed once.
    auto top = std::make_unique<SoapObject>(RegistroTeste().Class(kCargaNs, "Categoria"));
    SoapObject* at = top.get();
    for (int i = 0; i < 100000; ++i) {
        at->Set("Nome", QString::number(i));
        at = &at->New("Subcategoria");
    }
    auto carga = std::make_unique<SoapObject>(Carga());
    for (int i = 0; i < 100; ++i)
        carga->New("Pedidos").New("Produtos").New("Categoria").Set("Nome", QStringLiteral("bovinos"));
    EXPECT_EQ(carga->Objects("Pedidos").size(), 100u);
    top.reset();
    carga.reset();
    // Assigning over a held object, or nil over it, frees the one held before.
    SoapObject categoria(RegistroTeste().Class(kCargaNs, "Categoria"));
    categoria.New("Subcategoria").New("Subcategoria");
    categoria.New("Subcategoria");
    categoria.SetNil("Subcategoria");
    EXPECT_EQ(categoria.Object("Subcategoria"), nullptr);
}

TEST(SoapContract, TheCheckRefusesAnUnknownTypeAMismatchedItemNameAFieldOutOfOrderAndAFaultyUnwrappedArray)
{
    static constexpr FieldInfo unknownType[] = {{"Filho", Kind::Object, "Ninguem"}};
    static constexpr FieldInfo unknownEnum[] = {{"Dia", Kind::Enum, "DiaSemana", kEnumNs}};
    static constexpr FieldInfo wrongItem[] = {{"Itens", Kind::ObjectArray, "Alvo", {}, "Item"}};
    static constexpr FieldInfo wrongStringItem[] = {{"Textos", Kind::StringArray, {}, {}, "str", ns::WcfArrays}};
    // Capitals before small letters: "CTes" comes before "CanalEntrega".
    static constexpr FieldInfo outOfOrder[] = {{"CanalEntrega", Kind::String}, {"CTes", Kind::String}};
    static constexpr FieldInfo sound[] = {{"CFOP", Kind::String}, {"CTes", Kind::String}, {"CanalEntrega", Kind::String},
                                          {"Itens", Kind::ObjectArray, "Alvo", {}, "Alvo"}};
    static constexpr FieldInfo alvo[] = {{"Nome", Kind::String}};
    // An unwrapped array (items repeated under the field's own name) has no item name and
    // holds objects only.
    static constexpr FieldInfo unwrappedText[] = {{"Textos", Kind::String, {}, {}, {}, {}, flags::Unwrapped}};
    static constexpr FieldInfo unwrappedItem[] = {{"Itens", Kind::ObjectArray, "Alvo", {}, "Alvo", {}, flags::Unwrapped}};
    static constexpr FieldInfo unwrapped[] = {{"Itens", Kind::ObjectArray, "Alvo", {}, {}, {}, flags::Unwrapped}};
    struct Case {
        ClassInfo k;
        bool ok;
        std::string_view fault;
    };
    static constexpr Case cases[] = {
        {{"urn:t", "A", unknownType}, false, "unknown type"},
        {{"urn:t", "A", unknownEnum}, false, "unknown type"},
        {{"urn:t", "A", wrongItem}, false, "item name differs from the item type"},
        {{"urn:t", "A", wrongStringItem}, false, "item name differs from the item type"},
        {{"urn:t", "A", outOfOrder}, false, "field out of order"},
        {{"urn:t", "A", outOfOrder, {}, true}, true, {}},  // a type whose order is its own
        {{"urn:t", "A", sound}, true, {}},
        {{"urn:t", "A", unwrappedText}, false, "unwrapped field that is no object array"},
        {{"urn:t", "A", unwrappedItem}, false, "item name on an unwrapped array"},
        {{"urn:t", "A", unwrapped}, true, {}},
    };
    for (const Case& c : cases) {
        const ClassInfo classes[] = {c.k, {"urn:t", "Alvo", alvo}};
        const ContractCheck check = CheckContract(Contract{classes, {}});
        EXPECT_EQ(check.ok, c.ok) << c.k.fields[0].name;
        EXPECT_EQ(check.fault, c.fault) << c.k.fields[0].name;
    }
    // The check runs in the compiler: a faulty table does not build.
    static constexpr ClassInfo faulty[] = {{"urn:t", "A", outOfOrder}};
    static_assert(!CheckContract(Contract{faulty, {}}).ok);
    static_assert(CheckContract(Contract{faulty, {}}).field == "CTes");
}

TEST(SoapRegistry, LooksTypesUpBothWaysAndRefusesAFieldOfAnUnregisteredType)
{
    const Registry& r = RegistroTeste();
    const MessageClass& cep = r.Class(kCepNs, "CepStruct");
    EXPECT_EQ(cep.wireName(), "CepStruct");
    EXPECT_EQ(cep.ns(), kCepNs);
    EXPECT_EQ(r.FindClass(kCargaNs, "CepStruct"), nullptr);  // the same name in another namespace is another type
    ASSERT_NE(r.TypeNamed("CepStructArray"), nullptr);
    EXPECT_EQ(r.FindType(kCepNs, "CepStructArray"), r.TypeNamed("CepStructArray"));
    EXPECT_EQ(r.FindEnum(kEnumNs, "SituacaoCarga")->values.size(), 3u);
    const RegisteredInterface* in = r.FindInterface("ICargas");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->Operation("AdicionarCarga")->parameters->fields().size(), 2u);
    EXPECT_EQ(in->Operation("Inexistente"), nullptr);

    // A contract whose field names a type no contract registered.
    static constexpr FieldInfo orphan[] = {{"Filho", Kind::Object, "Ninguem"}};
    static constexpr ClassInfo classes[] = {{"urn:t", "A", orphan}};
    Registry other;
    EXPECT_THROW(other.Register(Contract{classes, {}}), SoapError);
    // The class registered first answers for its name: a later one of the same name does not replace it.
    static constexpr FieldInfo oneField[] = {{"Nome", Kind::String}};
    static constexpr ClassInfo first[] = {{"urn:t", "B", oneField}};
    static constexpr ClassInfo twin[] = {{"urn:t", "B", oneField, "B"}};
    Registry twins;
    twins.Register(Contract{first, {}});
    twins.Register(Contract{twin, {}});
    EXPECT_TRUE(twins.Class("urn:t", "B").info().base.empty());
    EXPECT_EQ(twins.Class("urn:t", "B").base(), nullptr);
}

TEST(SoapRegistry, UnregisteringTakesBackOneRegistrationAndRestoresWhatItHid)
{
    Registry r;
    r.Register(kCepContract);
    r.Register(kCargaContract);
    const RegisteredInterface* cargas = r.FindInterface("ICargas");
    // The same contract again, as a second module does: its interfaces replace the first's.
    r.Register(kCargaContract);
    EXPECT_NE(r.FindInterface("ICargas"), cargas);
    r.Unregister(kCargaContract);
    EXPECT_EQ(r.FindInterface("ICargas"), cargas);
    EXPECT_NE(r.FindClass(kCargaNs, "Carga"), nullptr);

    r.Unregister(kCargaContract);
    EXPECT_EQ(r.FindInterface("ICargas"), nullptr);
    EXPECT_EQ(r.FindInterface("ICargas12"), nullptr);
    EXPECT_EQ(r.FindClass(kCargaNs, "Carga"), nullptr);
    EXPECT_EQ(r.FindEnum(kEnumNs, "SituacaoCarga"), nullptr);
    EXPECT_NE(r.FindInterface("IPLHCep"), nullptr);  // the other contract stays
    EXPECT_NE(r.FindType(kCepNs, "CepStructArray"), nullptr);
    r.Unregister(kCargaContract);  // nothing left of it: nothing happens

    // Registered anew, it works as the first time.
    r.Register(kCargaContract);
    const RegisteredInterface* again = r.FindInterface("ICargas");
    ASSERT_NE(again, nullptr);
    SoapObject args(*again->Operation("AdicionarCarga")->parameters);
    args.New("carga").Set("Codigo", 3);
    EXPECT_TRUE(WriteRequest(*again, *again->Operation("AdicionarCarga"), args).contains("<ns2:Codigo>3</ns2:Codigo>"))
        << WriteRequest(*again, *again->Operation("AdicionarCarga"), args).toStdString();
    r.Unregister(kCepContract);
    EXPECT_EQ(r.FindType(kCepNs, "CepStructArray"), nullptr);
    EXPECT_EQ(r.TypeNamed("CepStructArray"), nullptr);
}

TEST(SoapEnvelope, AnRpcCallWritesTheGoldenRequest)
{
    const RegisteredInterface& in = *RegistroTeste().FindInterface("IPLHCep");
    const RegisteredOperation& op = *in.Operation("ConsultaEndereco");
    SoapObject args(*op.parameters);
    args.Set("pHashAut", QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    args.Set("endereco", QStringLiteral("RUA DAS FLORES & CIA"));
    args.Set("bairro", QString());
    args.Set("nome_munic", QStringLiteral("SÃO JOSÉ DO RIO PRETO"));
    args.Set("uf", QStringLiteral("SP"));
    args.Set("limit", 30);
    args.Set("pInfo", QStringLiteral("SR:servidor CL:estacao DB:ORCL U:ana UC:ANA"));
    EXPECT_EQ(XmlCanonico(WriteRequest(in, op, args)), XmlCanonico(Golden(QStringLiteral("consulta_endereco_pedido.xml"))));
}

// Texts shorter, as long as and longer than the block the writer gathers its text in, and
// many of them, come out whole: each escaped text once, every element closed.
TEST(SoapEnvelope, TextsAroundAndPastTheWritersBlockAreWrittenWhole)
{
    const RegisteredInterface& in = *RegistroTeste().FindInterface("ICargas");
    const RegisteredOperation& op = *in.Operation("AdicionarCarga");
    SoapObject args(*op.parameters);
    SoapObject& pedido = args.New("carga").New("Pedidos");
    QStringList textos;
    for (int tamanho : {1, 8180, 8191, 8192, 8193, 16383, 20000, 3})
        textos << QStringLiteral("<") + QString(tamanho, QChar(static_cast<char16_t>(u'a' + textos.size()))) + QStringLiteral("&");
    for (int i = 0; i < 2000; ++i)
        textos << QStringLiteral("produto %1 & cia").arg(i);
    for (const QString& t : std::as_const(textos))
        pedido.New("Produtos").Set("Descricao", t);
    const QByteArray pedidoTexto = WriteRequest(in, op, args);
    EXPECT_EQ(pedidoTexto.count("Descricao>"), 2 * textos.size());
    for (const QString& t : std::as_const(textos)) {
        const QByteArray escapado = t.toUtf8().replace("&", "&amp;").replace("<", "&lt;");
        ASSERT_EQ(pedidoTexto.count(">" + escapado + "</"), 1) << t.left(20).toStdString() << " " << t.size();
    }
    EXPECT_TRUE(pedidoTexto.endsWith("</soap:Body></soap:Envelope>")) << pedidoTexto.right(60).toStdString();
}

TEST(SoapEnvelope, ADocumentCallWritesNestedArraysNilMembersAndAnEnumeration)
{
    const RegisteredInterface& in = *RegistroTeste().FindInterface("ICargas");
    const RegisteredOperation& op = *in.Operation("AdicionarCarga");
    SoapObject args(*op.parameters);
    SoapObject& carga = args.New("carga");
    carga.Set("Codigo", 0);  // present with zero: written
    carga.Set("DataCriacao", ReadDateTime(QStringLiteral("2026-12-18T08:30:15.25-03:00")));
    SoapObject& pedido = carga.New("Pedidos");
    pedido.Set("Numero", QStringLiteral("PED-1"));
    pedido.Set("Observacoes", QStringList{QStringLiteral("frágil"), QString()});
    SoapObject& picanha = pedido.New("Produtos");
    picanha.Set("Codigo", qint64(9007199254740993));  // past a double's exact integers
    picanha.Set("Descricao", QStringLiteral("Picanha <resfriada>"));
    picanha.Set("Peso", 1.25);
    picanha.Set("Perecivel", true);
    SoapObject& outro = pedido.New("Produtos");
    outro.SetNil("Descricao");
    outro.Set("Foto", QByteArray("\x00\x01\x02\xff", 4));
    outro.Set("Peso", std::numeric_limits<double>::infinity());
    pedido.Set("Quantidades", QList<qint32>{std::numeric_limits<qint32>::min(), 7});
    carga.New("Pedidos").Set("Produtos", ObjectList());  // present and empty: an element without items
    carga.SetEnum("Situacao", QStringLiteral("Concluída"));
    carga.SetNil("Transportador");
    carga.Set("Valor", Decimal::FromText(QStringLiteral("1234567890123.45")));
    args.Set("protocolo", 42);
    EXPECT_EQ(XmlCanonico(WriteRequest(in, op, args)).toStdString(),
              XmlCanonico(Golden(QStringLiteral("adicionar_carga_pedido.xml"))).toStdString());

    // A new object written with nothing assigned is an element without children.
    SoapObject empty(*op.parameters);
    empty.New("carga");
    EXPECT_EQ(XmlCanonico(WriteRequest(in, op, empty)),
              XmlCanonico("<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
                          "<AdicionarCarga xmlns='http://tempuri.org/'><carga/></AdicionarCarga></s:Body></s:Envelope>"));
    // A value the contract lacks, or a text XML cannot carry, is not sent.
    SoapObject bad(*op.parameters);
    bad.New("carga").New("Pedidos").Set("Numero", QString::fromLatin1("A\x01" "B"));
    EXPECT_THROW(WriteRequest(in, op, bad), SoapValueError);
}
