// The entity's checks without the database: the document check with its temporary-document
// road, the phone rule, the state registration through the outside module (the examples each
// state publishes), and the checks before the row is written, each with its exact message.
#include "registry/entities/EntidadeRegras.h"

#include "core/ImprimeQString.h"
#include "core/U_Rotinas.h"
#include "core/U_TORKA_Verificacoes.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EditMask.h"

#include <gtest/gtest.h>

namespace torka::registry {
namespace {

ConfiguracaoEntidade Validando()
{
    ConfiguracaoEntidade c;
    c.validarCnpjCpf = true;
    return c;
}

FichaEntidade Ficha(const char* tipo, const char* documento)
{
    FichaEntidade f;
    f.tipoEntidade = QString::fromLatin1(tipo);
    f.cpfCnpj = QString::fromLatin1(documento);
    return f;
}

// A domestic company row that passes every check.
FichaEntidade FichaCompleta()
{
    FichaEntidade f = Ficha("J", "11.222.333/0001-81");
    f.nova = true;
    f.nome = QStringLiteral("ACOUGUE BOM CORTE LTDA");
    f.cep = QStringLiteral("01310-100");
    f.cepNulo = false;
    f.endereco = QStringLiteral("AV. PAULISTA");
    f.numero = QStringLiteral("1000");
    f.bairro = QStringLiteral("BELA VISTA");
    f.cidade = QStringLiteral("SAO PAULO");
    f.uf = QStringLiteral("SP");
    f.rgInscricao = QStringLiteral("ISENTO");
    f.rgInscricaoNulo = false;
    f.fone = QStringLiteral("1132105000");
    f.email = QStringLiteral("contato@bomcorte.com.br");
    f.dataCadastro = QDate(2026, 5, 4);
    return f;
}

ConsultasEntidade Consultas(bool cliente = false, bool emailFaturamento = false)
{
    ConsultasEntidade c;
    c.cnpjValido = [](const QString& cnpj) { return ValidaCnpj(cnpj); };
    c.inscricao = [](const QString& ie, const QString& uf) { return ChecaInscricaoEstadual(ie, uf); };
    c.temCliente = [cliente] { return cliente; };
    c.temEmailFaturamento = [emailFaturamento] { return emailFaturamento; };
    return c;
}

TEST(EntidadeDocumento, CpfECnpjComSeusCaminhos)
{
    const ValidadorCnpj cnpj = [](const QString& c) { return ValidaCnpj(c); };
    struct Caso {
        const char* tipo;
        const char* documento;
        bool temporario;      // DOCUMENTO_TEMPORARIO already 1
        bool controle;        // UTILIZA_CONTROLE_CNPJ_TEMP
        bool aprovado;
        const char* mensagem; // "" for none
        bool marca;
    };
    const Caso casos[] = {
        {"F", "529.982.247-25", false, false, true, "", false},
        {"F", "529.982.247-26", false, false, false, "CPF inválido !", false},
        {"F", "529.982.247-26", false, true, true, "CPF inválido !", true},
        {"F", "529.982.247-26", true, false, true, "", false},
        // Eleven equal digits have valid check digits but are no CPF, whatever the row's mark.
        {"F", "111.111.111-11", false, false, false, "CPF inválido !", false},
        {"F", "00000000000", true, true, false, "CPF inválido !", false},
        {"F", "999.999.999-99", true, false, false, "CPF inválido !", false},
        {"J", "11.222.333/0001-81", false, false, true, "", false},
        // The alphanumeric CNPJ of 2026, with its mask and without.
        {"J", "12.ABC.345/01DE-35", false, false, true, "", false},
        {"J", "12abc34501de35", false, false, true, "", false},
        {"J", "12.ABC.345/01DE-36", false, false, false, "CNPJ inválido! ", false},
        {"J", "12.ABC.345/01DE-36", false, true, true, "CNPJ inválido! ", true},
        {"J", "99.999.999/9999-99", false, false, false, "CNPJ inválido! ", false},
        {"J", "11.222.333/0001-82", true, false, true, "", false},
        {"E", "PASSAPORTE 123", false, false, true, "", false},
    };
    for (const Caso& c : casos) {
        ConfiguracaoEntidade cfg = Validando();
        cfg.controleCnpjTemporario = c.controle;
        FichaEntidade f = Ficha(c.tipo, c.documento);
        f.documentoTemporario = c.temporario;
        const ResultadoDocumento r = VerificaDocumento(cfg, f, cnpj);
        const std::string onde = std::string(c.tipo) + " " + c.documento;
        EXPECT_EQ(r.aprovado, c.aprovado) << onde;
        EXPECT_EQ(r.marcaTemporario, c.marca) << onde;
        EXPECT_EQ(r.mensagem ? r.mensagem->mensagem : QString(), QString::fromUtf8(c.mensagem)) << onde;
        if (r.mensagem)
            EXPECT_EQ(r.mensagem->campo, QStringLiteral("CPF_CNPJ")) << onde;
    }
}

TEST(EntidadeDocumento, SoValidaComAChaveNoBrasil)
{
    const ValidadorCnpj nunca = [](const QString&) { return false; };
    ConfiguracaoEntidade desligada;
    EXPECT_TRUE(VerificaDocumento(desligada, Ficha("J", "123"), nunca).aprovado);
    ConfiguracaoEntidade exterior = Validando();
    exterior.codigoPaisEmpresa = 595;
    EXPECT_TRUE(VerificaDocumento(exterior, Ficha("J", "123"), nunca).aprovado);
    EXPECT_FALSE(VerificaDocumento(Validando(), Ficha("J", "11.222.333/0001-81"), nunca).aprovado);
}

TEST(EntidadeTelefone, CurtoERepetidoNosDoisModos)
{
    ConfiguracaoEntidade semGrade;
    ConfiguracaoEntidade comGrade;
    comGrade.utilizaTelemarketing = true;
    struct Caso {
        const ConfiguracaoEntidade* cfg;
        const char* numero;
        TipoTelefone tipo;
        int modo;
        const char* mensagem;
        const char* campo;
    };
    const Caso casos[] = {
        {&semGrade, "1234567", TipoTelefone::Telefone, 0, "Campo Telefone, obrigatório ter no mínimo 8 dígitos!", "FONE"},
        {&semGrade, "1234567", TipoTelefone::Fax, 0, "Campo FAX, obrigatório ter no mínimo 8 dígitos!", "FAX"},
        {&semGrade, "99", TipoTelefone::Celular, 0, "Campo Celular, obrigatório ter no mínimo 8 dígitos!", "CELULAR"},
        {&semGrade, "1234567", TipoTelefone::Fax, 1, "Campo Telefone, obrigatório ter no mínimo 8 dígitos!",
         "NUMERO_TELEFONE"},
        {&semGrade, "11111111", TipoTelefone::Telefone, 0, "Número de Telefone Inválido!", "FONE"},
        {&semGrade, "99999999", TipoTelefone::Celular, 0, "Número de Celular Inválido!", "CELULAR"},
        // Eight equal characters anywhere in the number count, not only in a row.
        {&semGrade, "1212121211111", TipoTelefone::Fax, 0, "Número de FAX Inválido!", "FAX"},
        {&semGrade, "11111111", TipoTelefone::Telefone, 1, "", ""},
        {&comGrade, "11111111", TipoTelefone::Telefone, 1, "Número de Telefone Inválido!", "NUMERO_TELEFONE"},
        {&semGrade, "1132105000", TipoTelefone::Telefone, 0, "", ""},
        {&semGrade, "11111112", TipoTelefone::Telefone, 0, "", ""},
    };
    for (const Caso& c : casos) {
        const auto r = VerificaTelefone(*c.cfg, QString::fromLatin1(c.numero), c.tipo, c.modo);
        EXPECT_EQ(r ? r->mensagem : QString(), QString::fromUtf8(c.mensagem)) << c.numero << " modo " << c.modo;
        EXPECT_EQ(r ? r->campo : QString(), QString::fromLatin1(c.campo)) << c.numero;
    }
}

class EntidadeInscricao : public ::testing::Test {
protected:
    void SetUp() override { DefineModuloInscricaoEstadual(TORKA_MODULO_IE); }
    void TearDown() override { DefineModuloInscricaoEstadual(""); }
};

TEST_F(EntidadeInscricao, TresEstadosComOsExemplosPublicados)
{
    ConfiguracaoEntidade cfg = Validando();
    cfg.validarInscricaoEstadual = true;
    const ValidadorInscricao ie = [](const QString& i, const QString& uf) { return ChecaInscricaoEstadual(i, uf); };
    struct Caso {
        const char* uf;
        const char* inscricao;
        bool valida;
    };
    const Caso casos[] = {
        {"SP", "110.042.490.114", true}, {"SP", "110.042.490.115", false},
        {"MG", "062.307.904/0081", true}, {"MG", "062.307.904/0082", false},
        {"RS", "224/3658792", true},      {"RS", "224/3658793", false},
        {"SP", "ISENTO", true},
    };
    for (const Caso& c : casos) {
        FichaEntidade f = FichaCompleta();
        f.uf = QString::fromLatin1(c.uf);
        f.rgInscricao = QString::fromLatin1(c.inscricao);
        const auto r = VerificaInscricaoEstadual(cfg, f, ie, true);
        EXPECT_EQ(!r.has_value(), c.valida) << c.uf << " " << c.inscricao;
        if (r)
            EXPECT_EQ(r->mensagem, QStringLiteral("A Inscrição Estadual não é válida !"));
        // The same refusal comes out of the checks before writing.
        EXPECT_EQ(VerificaAntesGravar(cfg, f, Consultas()).has_value(), !c.valida) << c.uf << " " << c.inscricao;
    }
    // On writing only a company's registration is checked; the edit's exit checks a person's too.
    FichaEntidade pessoa = FichaCompleta();
    pessoa.tipoEntidade = QStringLiteral("F");
    pessoa.rgInscricao = QStringLiteral("110.042.490.115");
    EXPECT_FALSE(VerificaInscricaoEstadual(cfg, pessoa, ie, true).has_value());
    EXPECT_TRUE(VerificaInscricaoEstadual(cfg, pessoa, ie, false).has_value());
}

TEST(EntidadeAntesGravar, CadaRecusaComSuaMensagemESeuCampo)
{
    struct Caso {
        const char* nome;
        std::function<void(ConfiguracaoEntidade&, FichaEntidade&)> muda;
        const char* mensagem;
        const char* campo;
    };
    const Caso casos[] = {
        {"telefone obrigatório", [](auto& c, auto& f) { c.obrigatoriedadeTelefone = true; f.fone.clear(); },
         "É necessário informar o Telefone, por favor verifique! ", "FONE"},
        {"fax curto", [](auto&, auto& f) { f.fax = QStringLiteral("123"); },
         "Campo FAX, obrigatório ter no mínimo 8 dígitos!", "FAX"},
        {"cep nulo de uma nova", [](auto&, auto& f) { f.cep.clear(); f.cepNulo = true; },
         "O Campo CEP não pode ser nulo! ", "CEP"},
        {"endereço de pontos", [](auto&, auto& f) { f.endereco = QStringLiteral(". . .A B"); },
         "O campo endereço deve conter mais que três caracteres, diferentes de pontos e espaços! ", "ENDERECO"},
        {"sem número", [](auto&, auto& f) { f.numero.clear(); }, "O Campo Número não pode ser nulo! ", "NUMERO"},
        {"sem bairro", [](auto&, auto& f) { f.bairro.clear(); }, "O Campo Bairro não pode ser nulo! ", "BAIRRO"},
        {"sem cidade", [](auto&, auto& f) { f.cidade.clear(); }, "O Campo Cidade não pode ser nulo! ", "CIDADE"},
        {"inscrição em branco", [](auto&, auto& f) { f.rgInscricao.clear(); },
         "O campo \"RG/Inscr. Est.\" não pode ser nulo.", "RG_INSCRICAO"},
        {"cnpj", [](auto&, auto& f) { f.cpfCnpj = QStringLiteral("11.222.333/0001-80"); }, "CNPJ inválido! ",
         "CPF_CNPJ"},
        {"uf sob aprovação de crédito", [](auto& c, auto& f) { c.aprovacaoLimiteCredito = true; f.uf.clear(); },
         "É necessário informar a Cidade !", "CIDADE"},
        {"pessoa sem RG",
         [](auto&, auto& f) {
             f.tipoEntidade = QStringLiteral("F");
             f.cpfCnpj = QStringLiteral("529.982.247-25");
         },
         "Para Pessoa Física, é necessário preencher o campo RG! Por favor, verifique! ", "NUMERO_RG"},
        {"e-mail", [](auto&, auto& f) { f.email = QStringLiteral("contato@bomcorte"); },
         "Atenção! Este email é inválido! Por favor verifique!", "E_MAIL"},
    };
    for (const Caso& c : casos) {
        ConfiguracaoEntidade cfg = Validando();
        FichaEntidade f = FichaCompleta();
        c.muda(cfg, f);
        const auto r = VerificaAntesGravar(cfg, f, Consultas());
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(r->campo, QString::fromLatin1(c.campo)) << c.nome;
    }
    ConfiguracaoEntidade cfg = Validando();
    FichaEntidade completa = FichaCompleta();
    EXPECT_FALSE(VerificaAntesGravar(cfg, completa, Consultas()).has_value());
    // An existing entity without a postal code passes that step; three letters among dots pass.
    FichaEntidade antiga = FichaCompleta();
    antiga.nova = false;
    antiga.cep.clear();
    antiga.cepNulo = true;
    antiga.endereco = QStringLiteral(". R. A B .");
    EXPECT_FALSE(VerificaAntesGravar(cfg, antiga, Consultas()).has_value());
}

TEST(EntidadeAntesGravar, DocumentoTemporarioMarcaAFichaEAvisa)
{
    ConfiguracaoEntidade cfg = Validando();
    cfg.controleCnpjTemporario = true;
    FichaEntidade f = FichaCompleta();
    f.cpfCnpj = QStringLiteral("11.222.333/0001-80");
    QString aviso;
    EXPECT_FALSE(VerificaAntesGravar(cfg, f, Consultas(), [&](const Recusa& r) { aviso = r.mensagem; }).has_value());
    EXPECT_TRUE(f.documentoTemporario);
    EXPECT_EQ(aviso, QStringLiteral("CNPJ inválido! "));
}

TEST(EntidadeAntesGravar, EmailDeFaturamentoDesdeADataDaInstalacao)
{
    ConfiguracaoEntidade cfg = Validando();
    cfg.inicioValidaEmail = QDate(2026, 5, 1);
    const QString mensagem =
        QStringLiteral("É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta Entidade!");
    struct Caso {
        QDate cadastro;
        bool cliente;
        bool faturamento;
        bool recusa;
    };
    const Caso casos[] = {
        {QDate(2026, 5, 1), true, false, true},  {QDate(2026, 4, 30), true, false, false},
        {QDate(2026, 5, 4), false, false, false}, {QDate(2026, 5, 4), true, true, false},
    };
    for (const Caso& c : casos) {
        FichaEntidade f = FichaCompleta();
        f.dataCadastro = c.cadastro;
        const auto r = VerificaAntesGravar(cfg, f, Consultas(c.cliente, c.faturamento));
        EXPECT_EQ(r.has_value(), c.recusa) << c.cadastro.toString().toStdString();
        if (r)
            EXPECT_EQ(r->mensagem, mensagem);
    }
}

// An installation's digit-only CNPJ mask, as the registry takes it, lets the alphanumeric CNPJ
// through (its letters as capitals) and still refuses a letter among the check digits.
TEST(MascaraCnpj, TomaOCnpjAlfanumerico)
{
    struct Caso {
        const char* mascara;
        const char* digitado;
        const char* guardado;  // nullptr: refused
    };
    const Caso casos[] = {
        {"99.999.999/9999-99;1;_", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {"99.999.999/9999-99;1;_", "12.abc.345/01de-35", "12.ABC.345/01DE-35"},
        {"99.999.999/9999-99;1;_", "11.222.333/0001-81", "11.222.333/0001-81"},
        {"99.999.999/9999-99;1;_", "12.ABC.345/01DE-3A", nullptr},
        {"00.000.000/0000-00;0;_", "12ABC34501DE35", "12ABC34501DE35"},
    };
    for (const Caso& c : casos) {
        const db::EditMask mascara(MascaraCnpjAlfanumerica(QString::fromLatin1(c.mascara)));
        if (!c.guardado) {
            EXPECT_THROW(mascara.value(QString::fromLatin1(c.digitado)), db::DatabaseError) << c.digitado;
            continue;
        }
        EXPECT_EQ(mascara.value(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.guardado)) << c.mascara << c.digitado;
    }
    EXPECT_EQ(MascaraCnpjAlfanumerica(QString()), QString());
}

} // namespace
} // namespace torka::registry
