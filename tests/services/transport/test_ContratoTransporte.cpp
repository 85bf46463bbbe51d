// The transport contract as a whole: every message type written with every
// field and read back the same, the wire names that live in several namespaces
// looked up by namespace, and every enumeration value to text and back.
#include "services/transport/RegistroTransporteTeste.h"

#include "platform/net/soap/XmlPullReader.h"

#include <QSet>

#include <array>
#include <deque>
#include <limits>
#include <map>
#include <set>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::net::soap;
using namespace torka::test::transporte;

namespace {

// Assigns every field of `o` a value that differs from its empty one; objects
// two levels down are nil, so that every class is reached without endless trees.
void Preenche(SoapObject& o, int nivel)
{
    const auto& fields = o.type().fields();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const FieldInfo& f = fields[static_cast<std::size_t>(i)];
        const QString name = WireText(f.name);
        switch (f.kind) {
        case Kind::String: o.Set(f.name, QStringLiteral("ç <&> ") + name); break;
        case Kind::Int: o.Set(f.name, std::numeric_limits<qint32>::min() + i); break;
        case Kind::Long: o.Set(f.name, std::numeric_limits<qint64>::max() - i); break;
        case Kind::Double: o.Set(f.name, 0.1 + i); break;
        case Kind::Boolean: o.Set(f.name, true); break;
        case Kind::Decimal: o.Set(f.name, Decimal::FromText(QStringLiteral("-12345678901234567890.%1").arg(i + 1))); break;
        case Kind::DateTime: o.Set(f.name, ReadDateTime(QStringLiteral("2026-12-18T08:30:15.125-03:00"))); break;
        case Kind::Any: o.Set(f.name, AnyValue{QStringLiteral("string"), name}); break;
        case Kind::Enum: o.SetEnum(f.name, WireText(o.type().fieldEnum(i)->values.back())); break;
        case Kind::EnumArray: {
            QStringList all;
            for (std::string_view v : o.type().fieldEnum(i)->values)
                all << WireText(v);
            o.SetEnums(f.name, all);
            break;
        }
        case Kind::Object:
            if (nivel < 2)
                Preenche(o.New(f.name), nivel + 1);
            else
                o.SetNil(f.name);
            break;
        case Kind::ObjectArray:
            if (nivel < 2) {
                Preenche(o.New(f.name), nivel + 1);
                o.New(f.name);  // an item with no field
            } else {
                o.Set(f.name, ObjectList{});
            }
            break;
        case Kind::StringArray: o.Set(f.name, QStringList{QStringLiteral("a"), QString()}); break;
        case Kind::IntArray: o.Set(f.name, QList<qint32>{std::numeric_limits<qint32>::min(), 0, 7}); break;
        case Kind::AnyArray:
            o.Set(f.name, QList<AnyValue>{{QStringLiteral("string"), QStringLiteral("x")}, {QStringLiteral("int"), QStringLiteral("7")}});
            break;
        case Kind::Bytes: o.Set(f.name, QByteArray("\x00\xff", 2)); break;
        }
    }
}

// The fields of `o` that are not present, as "Type.Field" texts, down the filled levels.
void Ausentes(const SoapObject& o, int nivel, QStringList& out)
{
    const auto& fields = o.type().fields();
    for (const FieldInfo& f : fields) {
        if (!o.IsPresent(f.name))
            out << WireText(o.type().wireName()) + u'.' + WireText(f.name);
        if (nivel >= 2)
            continue;
        if (f.kind == Kind::Object && o.Object(f.name))
            Ausentes(*o.Object(f.name), nivel + 1, out);
        if (f.kind == Kind::ObjectArray && !o.Objects(f.name).empty())
            Ausentes(*o.Objects(f.name).front(), nivel + 1, out);
    }
}

} // namespace

TEST(ContratoTransporte, EveryTypeWithEveryFieldIsWrittenAndReadBackTheSame)
{
    const RegistroTransporte& r = RegistroTransporte::Get();
    const Contract& contract = transport::ContratoTransporte();
    ASSERT_EQ(contract.classes.size(), 295u);
    for (const ClassInfo& k : contract.classes) {
        const MessageClass& type = r.registry().Class(k.ns, k.wireName);
        auto object = std::make_unique<SoapObject>(type);
        Preenche(*object, 0);
        QByteArray written;
        std::unique_ptr<SoapObject> back = r.RoundTrip(std::move(object), &written);
        ASSERT_NE(back, nullptr) << k.wireName;
        EXPECT_EQ(&back->type(), &type) << k.wireName;
        QStringList missing;
        Ausentes(*back, 0, missing);
        EXPECT_TRUE(missing.isEmpty()) << k.wireName << ": " << missing.join(u' ').toStdString();
        // Written again, the object read back gives the same reply, value for value.
        EXPECT_EQ(r.Reply(std::move(back)), written) << k.wireName;
    }
}

TEST(ContratoTransporte, WireNamesOfSeveralNamespacesAreLookedUpByNamespace)
{
    const RegistroTransporte& r = RegistroTransporte::Get();
    std::map<std::string_view, std::set<std::string_view>> namespaces;
    for (const ClassInfo& k : transport::ContratoTransporte().classes)
        namespaces[k.wireName].insert(k.ns);
    std::map<std::string_view, std::size_t> shared;
    for (const auto& [name, set] : namespaces)
        if (set.size() > 1)
            shared[name] = set.size();
    const std::map<std::string_view, std::size_t> expected = {
        {"BlocoCarregamento", 2}, {"CTe", 2}, {"CTeComplementar", 2}, {"Carga", 2}, {"CargaCancelamento", 2},
        {"Carregamento", 2}, {"CentroResultado", 2}, {"Empresa", 2}, {"Filial", 2}, {"Motorista", 3},
        {"NotaFiscal", 3}, {"Observacao", 2}, {"Pedido", 5}, {"Produto", 2}, {"Protocolos", 2},
        {"ValePedagio", 2}, {"Veiculo", 2},
    };
    EXPECT_EQ(shared, expected);
    // Each namespace gives its own class, with fields of its own.
    for (const auto& [name, count] : expected) {
        QSet<const MessageClass*> classes;
        for (std::string_view ns : namespaces[name]) {
            const MessageClass* k = r.registry().FindClass(ns, name);
            ASSERT_NE(k, nullptr) << name;
            EXPECT_EQ(k->ns(), ns);
            classes.insert(k);
        }
        EXPECT_EQ(static_cast<std::size_t>(classes.size()), count) << name;
    }
    const MessageClass& documentos = r.Class("Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos");
    const MessageClass& carga = r.Class("Dominio.ObjetosDeValor.WebService.Carga", "Protocolos");
    EXPECT_GE(SoapObject(carga).FieldIndex("protocoloIntegracaoCarga"), 0);
    EXPECT_EQ(SoapObject(carga).FieldIndex("Protocolo"), -1);
    EXPECT_EQ(SoapObject(documentos).FieldIndex("protocoloIntegracaoCarga"), -1);
    EXPECT_GE(SoapObject(documentos).FieldIndex("Protocolo"), 0);
    // A namespace that holds no such type answers nothing, whatever the wire name.
    EXPECT_EQ(r.registry().FindClass(transport::uri::Embarcador_Frota, "Pedido"), nullptr);
    // An enumeration and a message type may share a name in two namespaces.
    EXPECT_NE(r.registry().FindEnum(transport::uri::Dominio_Enumeradores, "UnidadeMedida"), nullptr);
    EXPECT_NE(r.registry().FindClass(transport::uri::Embarcador_CTe, "UnidadeMedida"), nullptr);
    EXPECT_EQ(r.registry().FindClass(transport::uri::Dominio_Enumeradores, "UnidadeMedida"), nullptr);
}

TEST(ContratoTransporte, EveryEnumerationValueGoesToItsTextAndBack)
{
    const RegistroTransporte& r = RegistroTransporte::Get();
    const Contract& contract = transport::ContratoTransporte();
    ASSERT_EQ(contract.enums.size(), 105u);
    std::size_t values = 0;
    for (const EnumInfo& e : contract.enums) {
        const MessageClass& holder = r.EnumHolder(e);
        QStringList all;
        for (std::string_view v : e.values)
            all << WireText(v);
        values += e.values.size();
        for (int i = 0; i < static_cast<int>(e.values.size()); ++i) {
            auto o = std::make_unique<SoapObject>(holder);
            o->SetEnum("Valor", all[i]);
            o->SetEnums("Valores", all);
            QByteArray xml;
            const auto back = r.RoundTrip(std::move(o), &xml);
            ASSERT_NE(back, nullptr);
            EXPECT_TRUE(xml.contains(">" + all[i].toUtf8() + "</")) << e.wireName << " " << all[i].toStdString();
            EXPECT_EQ(back->Enum("Valor"), (EnumValue{i, {}})) << e.wireName << " " << all[i].toStdString();
            EXPECT_EQ(back->EnumText("Valor"), all[i]);
            const QList<EnumValue> list = back->Enums("Valores");
            ASSERT_EQ(list.size(), all.size());
            for (int j = 0; j < list.size(); ++j)
                EXPECT_EQ(list[j].index, j) << e.wireName;
        }
    }
    EXPECT_EQ(values, 739u);
}

TEST(ContratoTransporte, AnEnumerationTextOutOfTheListStaysUnknownWithItsText)
{
    const RegistroTransporte& r = RegistroTransporte::Get();
    struct Case {
        std::string_view ns, enumeration;
        const char* text;
    } cases[] = {
        {transport::uri::Embarcador_Enumeradores, "TipoComponenteFrete", "Todos"},      // its value is "TODOS"
        {transport::uri::Embarcador_Enumeradores, "ParametroRateioFormula", "Todos"},   // its value is "todos"
        {transport::uri::Embarcador_Enumeradores, "TipoContaBanco", "Poupanca"},       // its value is "Poupança"
        {transport::uri::Dominio_Enumeradores, "StatusMDFe", "EventoNovoDoServico"},  // a value of a newer service
    };
    for (const Case& c : cases) {
        const EnumInfo* e = r.registry().FindEnum(c.ns, c.enumeration);
        ASSERT_NE(e, nullptr) << c.enumeration;
        const MessageClass& holder = r.EnumHolder(*e);
        auto o = std::make_unique<SoapObject>(holder);
        EXPECT_THROW(o->SetEnum("Valor", QString::fromUtf8(c.text)), SoapError) << c.text;
        // The reply of a service that answers with the text.
        o->SetEnum("Valor", WireText(e->values.front()));
        QByteArray reply = r.Reply(std::move(o));
        const QByteArray first = ">" + QByteArray(e->values.front().data(), static_cast<qsizetype>(e->values.front().size())) + "</";
        ASSERT_TRUE(reply.contains(first));
        reply.replace(first, ">" + QByteArray(c.text) + "</");
        const auto back = r.Read(holder, reply);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->IsPresent("Valor"));
        EXPECT_FALSE(back->Enum("Valor").known()) << c.text;
        EXPECT_EQ(back->EnumText("Valor"), QString::fromUtf8(c.text));
    }
}

TEST(ContratoTransporte, EnumerationValuesStandAsTheServiceWritesThem)
{
    const RegistroTransporte& r = RegistroTransporte::Get();
    struct Case {
        std::string_view ns, enumeration;
        int position;
        const char* text;
    } cases[] = {
        {transport::uri::Dominio_Enumeradores, "TipoPagamento", 1, "A_Pagar"},
        {transport::uri::Dominio_Enumeradores, "StatusMDFe", 0, "Todos"},
        {transport::uri::Dominio_Enumeradores, "StatusMDFe", 12, "EventoInclusaoMotoristaEnviado"},
        {transport::uri::Dominio_Enumeradores, "UnidadeMedida", 6, "M3_ST"},
        {transport::uri::Embarcador_Enumeradores, "TipoDocumentoRetorno", 3, "Todos"},
        {transport::uri::Embarcador_Enumeradores, "TipoComponenteFrete", 0, "TODOS"},
        {transport::uri::Embarcador_Enumeradores, "ParametroRateioFormula", 0, "todos"},
        {transport::uri::Embarcador_Enumeradores, "TipoContaBanco", 2, "Poupança"},
        {transport::uri::Embarcador_Enumeradores, "TipoIntegracao", 40, "CorvantaFourKites"},
        {transport::uri::Embarcador_Enumeradores, "TipoIntegracao", 112, "Corvanta"},
        {transport::uri::Embarcador_Enumeradores, "TipoIntegracao", 116, "Deca"},
        {transport::uri::Embarcador_Enumeradores, "SituacaoCarga", 5, "PendeciaDocumentos"},
        {transport::uri::Embarcador_Enumeradores, "SituacaoFilial", 0, "SemSitaucao"},
        {transport::uri::Enumerador, "OrgaoEmissorRG", 16, "SEJUSP"},
    };
    for (const Case& c : cases) {
        const EnumInfo* e = r.registry().FindEnum(c.ns, c.enumeration);
        ASSERT_NE(e, nullptr) << c.enumeration;
        ASSERT_LT(c.position, static_cast<int>(e->values.size())) << c.enumeration;
        EXPECT_EQ(e->values[static_cast<std::size_t>(c.position)], std::string_view(c.text)) << c.enumeration;
    }
    const EnumInfo* embarcacao = r.registry().FindEnum(transport::uri::Embarcador_Enumeradores, "TipoEmbarcacao");
    ASSERT_NE(embarcacao, nullptr);
    EXPECT_EQ(embarcacao->values.size(), 56u);
    EXPECT_NE(std::find(embarcacao->values.begin(), embarcacao->values.end(), std::string_view("LançamentoDeLinhas")),
              embarcacao->values.end());
}

TEST(ContratoTransporte, TheCatalogueCountsAndMarksHold)
{
    const RegistroTransporte& r = RegistroTransporte::Get();
    struct Case {
        std::string_view ns, type;
        std::size_t fields;
        std::set<std::string_view> nillableValues;  // int, long, double, boolean, decimal, dateTime, enum
    } cases[] = {
        {"Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao", 269,
         {"AcondicionamentoCarga", "ExecaoCab", "FormaAverbacaoCTE", "PagamentoMaritimo", "StatusEXP",
          "StatusPedidoEmbarcador", "TipoCalculoCargaFracionada", "TipoDocumentoAverbacao", "TipoPedido", "TipoProbe",
          "TipoPropostaFeeder", "TipoServicoCarga"}},
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTe", 127, {}},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", 67, {"DataCancelamento", "IndicadorIETomador"}},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereo", 8,
         {"NumeroMinuta", "NumeroOperacionalConhecimentoAereo", "ValorTarifa"}},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo", 54, {"PossuiTagValePedagio", "TipoTagValePedagio"}},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa", 43,
         {"ExigeAgendamento", "GerarCIOT", "IndicadorIE", "NaoEObrigatorioInformarNfeNaColeta",
          "NaoExigePreenchimentoDeChecklistEntrega", "TipoFavorecidoCIOT", "TipoPagamentoCIOT"}},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", 19, {"Ativo"}},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista", 30, {"Ativo", "Escolaridade", "EstadoCivil", "OrgaoEmissorRG"}},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", 90, {"ClassificacaoNFe"}},
    };
    for (const Case& c : cases) {
        const MessageClass& k = r.Class(c.ns, c.type);
        EXPECT_EQ(k.fields().size(), c.fields) << c.ns << " " << c.type;
        std::set<std::string_view> nillable;
        for (const FieldInfo& f : k.fields()) {
            const bool value = f.kind == Kind::Int || f.kind == Kind::Long || f.kind == Kind::Double ||
                               f.kind == Kind::Boolean || f.kind == Kind::Decimal || f.kind == Kind::DateTime ||
                               f.kind == Kind::Enum;
            if (value && f.nillable())
                nillable.insert(f.name);
            EXPECT_FALSE(f.required()) << c.type << "." << f.name;
        }
        EXPECT_EQ(nillable, c.nillableValues) << c.ns << " " << c.type;
    }
    // Only the booking types have required fields, all of them, and only they stand in an order
    // of their own.
    std::size_t required = 0;
    for (const ClassInfo& k : transport::ContratoTransporte().classes) {
        const bool booking = k.wireName.starts_with("Booking");
        EXPECT_TRUE(booking || !k.ownOrder) << k.wireName;
        for (const FieldInfo& f : k.fields) {
            EXPECT_EQ(f.required(), booking) << k.wireName << "." << f.name;
            required += f.required() ? 1 : 0;
        }
    }
    EXPECT_EQ(required, 56u);
}

namespace {

// The wire name of the array type of a field or parameter that holds a sequence, and its namespace.
std::pair<std::string, std::string_view> ArrayTypeOf(const FieldInfo& f, std::string_view ownerNs)
{
    const std::string_view typeNs = f.typeNs.empty() ? ownerNs : f.typeNs;
    switch (f.kind) {
    case Kind::ObjectArray:
    case Kind::EnumArray: return {"ArrayOf" + std::string(f.type), typeNs};
    case Kind::StringArray: return {"ArrayOfstring", ns::WcfArrays};
    case Kind::IntArray: return {"ArrayOfint", ns::WcfArrays};
    case Kind::AnyArray: return {"ArrayOfanyType", ns::WcfArrays};
    default: return {};
    }
}

} // namespace

TEST(ContratoTransporte, EverySequenceAFieldOrParameterCarriesHasItsArrayTypeRegistered)
{
    const Registry& registry = RegistroTransporte::Get().registry();
    const Contract& contract = transport::ContratoTransporte();
    std::set<std::string> missing, used;
    auto check = [&](const FieldInfo& f, std::string_view ownerNs) {
        const auto [wireName, ns] = ArrayTypeOf(f, ownerNs);
        if (wireName.empty())
            return;
        const TypeInfo* type = registry.FindType(ns, wireName);
        if (!type)
            missing.insert(std::string(ns) + " " + wireName);
        else
            used.insert(std::string(type->name));
    };
    for (const ClassInfo& k : contract.classes)
        for (const FieldInfo& f : k.fields)
            check(f, k.ns);
    for (const InterfaceInfo& in : contract.interfaces)
        for (const OperationInfo& op : in.operations)
            for (const FieldInfo& p : op.params)
                check(p, in.ns);
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string out;
        for (const std::string& m : missing)
            out += m + "\n";
        return out;
    }();
    // The four interfaces' distinct array types, every one of them used, and the byte sequence of file parameters.
    EXPECT_EQ(used.size(), 108u);
    EXPECT_EQ(contract.types.size(), 109u);
    EXPECT_NE(registry.FindType(ns::WcfMessage, "StreamBody"), nullptr);
}

TEST(ContratoTransporte, TheArraysOfOnlyOneParameterEachAreRegisteredAndGoToTheWireAndBack)
{
    // The array types that no field holds, only an operation's parameter: each looked up
    // by its namespace and wire name, and a sequence of its items written and read back
    // under the item name the type gives.
    namespace uri = transport::uri;
    struct Caso {
        std::string_view ns, wireName, item;
    };
    static constexpr Caso casos[] = {
        {uri::WebService_Carga, "ArrayOfPostagemCorreios", "PostagemCorreios"},
        {uri::WebService_GestaoPatio, "ArrayOfAtualizacaoStatusEtapa", "AtualizacaoStatusEtapa"},
        {uri::Embarcador_NFe, "ArrayOfNotaFiscalChave", "NotaFiscalChave"},
        {uri::Embarcador_NFe, "ArrayOfTokenNF", "TokenNF"},
        {uri::Embarcador_CTe, "ArrayOfTokenCte", "TokenCte"},
    };
    const Registry& transporte = RegistroTransporte::Get().registry();
    std::deque<std::array<FieldInfo, 1>> campos;
    std::vector<ClassInfo> classes;
    std::vector<OperationInfo> operacoes;
    std::deque<std::string> nomes;
    for (const Caso& c : casos) {
        const TypeInfo* type = transporte.FindType(c.ns, c.wireName);
        ASSERT_NE(type, nullptr) << c.wireName;
        EXPECT_EQ(type->ns, c.ns);
        EXPECT_EQ(type->wireName, c.wireName);
        EXPECT_EQ(transporte.TypeNamed(type->name), type);
        ASSERT_TRUE(type->wireName.starts_with("ArrayOf"));
        const std::string_view item = type->wireName.substr(7);
        EXPECT_EQ(item, c.item);
        campos.push_back({FieldInfo{"Itens", Kind::ObjectArray, item, type->ns, item, {}, flags::Nillable}});
        const std::string_view holder = nomes.emplace_back("Com" + std::string(type->wireName));
        classes.push_back({kNsTeste, holder, campos.back()});
    }
    for (const ClassInfo& k : classes)
        operacoes.push_back({nomes.emplace_back("Le" + std::string(k.wireName)), {},
                             {nomes.emplace_back("Le" + std::string(k.wireName) + "Result"), Kind::Object, k.wireName, kNsTeste,
                              {}, {}, flags::Nillable}});
    const InterfaceInfo interfaces[] = {
        {"IArraysTeste", ns::WcfService, "http://tempuri.org/IArraysTeste/%operationName%", Style::Document, operacoes}};
    Registry registry;
    registry.Register(transport::ContratoTransporte());
    registry.Register(Contract{classes, {}, interfaces});
    const RegisteredInterface& in = *registry.FindInterface("IArraysTeste");
    for (std::size_t i = 0; i < classes.size(); ++i) {
        SCOPED_TRACE(std::string(casos[i].wireName));
        const RegisteredOperation& op = in.operations.at(i);
        SoapObject response(*op.response);
        SoapObject& holder = response.New(op.info->result.name);
        Preenche(holder.New("Itens"), 1);
        holder.New("Itens");  // an item with no field
        const QByteArray written = WriteEnvelope(response, op.response->wireName(), ns::WcfService, {});
        // Each item an element of the item's name in the array type's namespace.
        XmlPullReader xml(std::string_view(written.constData(), static_cast<std::size_t>(written.size())), 64);
        int items = 0;
        for (auto t = xml.next(); t != XmlPullReader::Token::EndOfDocument; t = xml.next())
            if (t == XmlPullReader::Token::Start && xml.localName() == casos[i].item && xml.namespaceUri() == casos[i].ns)
                ++items;
        EXPECT_EQ(items, 2);
        const auto back = ReadReply(in, op, written, QStringLiteral("transporte"));
        const SoapObject* lido = back->Object(op.info->result.name);
        ASSERT_NE(lido, nullptr);
        ASSERT_EQ(lido->Objects("Itens").size(), 2u);
        QStringList missing;
        Ausentes(*lido->Objects("Itens").front(), 1, missing);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
        EXPECT_EQ(WriteEnvelope(*back, op.response->wireName(), ns::WcfService, {}), written);
    }
}
