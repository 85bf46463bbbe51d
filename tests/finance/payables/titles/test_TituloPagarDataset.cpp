// The payables list's dataset on the demo database on disk: the searches (situation boxes, key,
// fields and operators), the defaults of a new title, the plain save read back by another
// process, every check before a save and a delete with its message, the abatement taken from
// the occurrences, and the audit log.
#include "TitulosPagarFixture.h"

#include "platform/values/Exceptions.h"

#include <set>
#include <tuple>
#include <vector>

namespace torka::payables::testing {
namespace {

class DatasetTitulos : public TitulosPagarTest {
public:
    void SetUp() override
    {
        TitulosPagarTest::SetUp();
        dados = std::make_unique<TituloPagarDataset>();
    }
    void TearDown() override
    {
        dados.reset();
        TitulosPagarTest::TearDown();
    }
    db::Query& Q() { return dados->Q_TituloPagar; }
    db::Field& F(const char* nome) { return Q().FieldByName(QLatin1String(nome)); }

    // The demo keys (20001-20099) the open query lists, in its order.
    std::set<int> ChavesDemo()
    {
        std::set<int> chaves;
        for (Q().First(); !Q().Eof(); Q().Next()) {
            const int chave = F("SEQUENCIAL_TITULO_PAGAR").AsInteger();
            if (chave >= 20001 && chave <= 20099) chaves.insert(chave);
        }
        return chaves;
    }
    // The demo keys an open title's search on one field lists.
    std::set<int> Busca(int campo, const char* operador, const char* texto, CaixaPesquisa caixa = CaixaPesquisa::Maiusculas)
    {
        PesquisaTitulos p;
        p.abertos = true;
        p.vencidos = true;
        p.campo = campo;
        p.operador = QLatin1String(operador);
        p.texto = QString::fromUtf8(texto);
        p.caixa = caixa;
        dados->Pesquisa(p);
        return ChavesDemo();
    }
    // A new title that passes every check.
    void NovoTitulo()
    {
        dados->AbreTitulo(20001);
        Q().Insert();
        F("CODIGO_FORNECEDOR").SetAsInteger(503);
        F("RAZAO_SOCIAL_FORNECEDOR").SetAsString(QStringLiteral("Embalagens Paulista S.A."));
        F("NUMERO_TITULO").SetAsString(QStringLiteral("NF 777"));
        F("VALOR").SetAsFloat(1234.56);
        F("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(DateTime::fromQDate(QDate::currentDate().addDays(10)));
        F("DATA_VENCIMENTO").SetAsDateTime(DateTime::fromQDate(QDate::currentDate().addDays(10)));
    }
    std::unique_ptr<TituloPagarDataset> dados;
};

TEST_F(DatasetTitulos, TheSituationBoxesChooseTheTitlesListed)
{
    // Open ahead: 20001 20003 20004 20005 20006 20007 20009 20010 20011 20012; overdue: 20002
    // (20008 too, of a species the user may not use, so never listed); settled: 20013 20014.
    const std::set<int> aVencer{20001, 20003, 20004, 20005, 20006, 20007, 20009, 20010, 20011, 20012};
    const std::set<int> vencidos{20002};
    const std::set<int> liquidados{20013, 20014};
    auto uniao = [](std::initializer_list<std::set<int>> partes) {
        std::set<int> u;
        for (const auto& p : partes) u.insert(p.begin(), p.end());
        return u;
    };
    struct Caso {
        bool abertos, liquidados, vencidos;
        std::set<int> esperado;
    };
    const Caso casos[] = {
        {true, false, false, aVencer},
        {true, false, true, uniao({aVencer, vencidos})},
        {false, false, true, vencidos},
        {false, true, false, liquidados},
        {true, true, false, uniao({aVencer, liquidados})},
        {true, true, true, uniao({aVencer, vencidos, liquidados})},
        {false, false, false, uniao({aVencer, vencidos, liquidados})},
    };
    for (const Caso& c : casos) {
        PesquisaTitulos p;
        p.abertos = c.abertos;
        p.liquidados = c.liquidados;
        p.vencidos = c.vencidos;
        dados->Pesquisa(p);
        EXPECT_EQ(ChavesDemo(), c.esperado) << c.abertos << c.liquidados << c.vencidos;
    }
    // A key ignores the boxes.
    PesquisaTitulos chave;
    chave.chave = 20013;
    dados->Pesquisa(chave);
    EXPECT_EQ(ChavesDemo(), std::set<int>{20013});
}

TEST_F(DatasetTitulos, TheListGoesByDueDateAndKeyAndADayStartsAtItsMidnight)
{
    // Due today at midnight and at 18:30: ahead; yesterday at 23:59:59: overdue. Three titles
    // share a day ahead, listed by key; the others are moved a year on, after them.
    const QDate hoje = QDate::currentDate();
    const auto vence = [this](int chave, const QDateTime& quando) {
        database->Execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = TO_DATE('%1', "
                                         "'DD/MM/YYYY HH24:MI:SS') WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                              .arg(quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
                              .arg(chave));
    };
    for (const int chave : {20001, 20006, 20010, 20011, 20012})
        vence(chave, QDateTime(hoje.addDays(400), QTime(0, 0)));
    vence(20003, QDateTime(hoje, QTime(18, 30)));
    vence(20004, QDateTime(hoje.addDays(-1), QTime(23, 59, 59)));
    vence(20005, QDateTime(hoje, QTime(0, 0)));
    for (const int chave : {20009, 20007})
        vence(chave, QDateTime(hoje.addDays(3), QTime(0, 0)));
    const auto lista = [this](bool abertos, bool vencidos) {
        PesquisaTitulos p;
        p.abertos = abertos;
        p.vencidos = vencidos;
        dados->Pesquisa(p);
        std::vector<int> chaves;
        for (Q().First(); !Q().Eof(); Q().Next())
            if (const int chave = F("SEQUENCIAL_TITULO_PAGAR").AsInteger(); chave >= 20001 && chave <= 20099)
                chaves.push_back(chave);
        return chaves;
    };
    EXPECT_EQ(lista(true, false), (std::vector<int>{20005, 20003, 20007, 20009, 20001, 20006, 20010, 20011, 20012}));
    EXPECT_EQ(lista(false, true), (std::vector<int>{20002, 20004}));
    EXPECT_EQ(lista(true, true), (std::vector<int>{20002, 20004, 20005, 20003, 20007, 20009, 20001, 20006, 20010, 20011, 20012}));
}

TEST_F(DatasetTitulos, SearchFieldsBindTheirValueWithTheChosenOperator)
{
    struct Caso {
        int campo;
        const char* operador;
        const char* texto;
        CaixaPesquisa caixa;
        std::set<int> esperado;
    };
    const Caso casos[] = {
        {0, "Contendo", "7001", CaixaPesquisa::Maiusculas, {20001}},
        {0, "Iniciado", "bol", CaixaPesquisa::Maiusculas, {20002, 20012}},
        {0, "Finalizado", "/1", CaixaPesquisa::Identico, {20001, 20011}},
        {0, "Iniciado", "bol", CaixaPesquisa::Identico, {}},
        {9, ">=", "12500", CaixaPesquisa::Maiusculas, {20001, 20004, 20006}},
        {9, "<", "1000", CaixaPesquisa::Maiusculas, {20012}},
        {2, "=", "imp", CaixaPesquisa::Maiusculas, {}},  // a species the user may not use
        {2, "=", "tit", CaixaPesquisa::Maiusculas, {20003, 20005, 20006, 20007, 20009, 20010}},
        {1, "=", "20004", CaixaPesquisa::Maiusculas, {20004}},
        {10, "=", "502", CaixaPesquisa::Maiusculas, {20004, 20006}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Busca(c.campo, c.operador, c.texto, c.caixa), c.esperado) << c.campo << c.operador << c.texto;
}

TEST_F(DatasetTitulos, AnOperatorOutsideTheFieldsListOrAValueThatDoesNotConvertIsRefused)
{
    EXPECT_EQ(OperadoresDoCampo(9), (QStringList{"=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(OperadoresDoCampo(0).size(), 9);
    PesquisaTitulos p;
    p.campo = 9;
    p.operador = QStringLiteral("Contendo");
    p.texto = QStringLiteral("10");
    EXPECT_THROW(dados->Pesquisa(p), torka::Exception);
    p.campo = 0;
    p.operador = QStringLiteral("= '' OR 1 = 1 --");
    EXPECT_THROW(dados->Pesquisa(p), torka::Exception);
    // A value full of quotes is bound, never written into the statement.
    p.operador = QStringLiteral("=");
    p.texto = QStringLiteral("x' OR '1' = '1");
    dados->Pesquisa(p);
    EXPECT_TRUE(ChavesDemo().empty());
    p.campo = 7;
    p.texto = QStringLiteral("31/02/2026");
    EXPECT_THROW(dados->Pesquisa(p), torka::EConvertError);
    EXPECT_FALSE(Q().Active());
}

TEST_F(DatasetTitulos, ANewTitleTakesItsDefaultsAndIsSavedByThePlainSaveForAnotherProcessToRead)
{
    dados->AbreTitulo(20001);
    Q().Insert();
    EXPECT_GE(F("SEQUENCIAL_TITULO_PAGAR").AsInteger(), 100000);
    EXPECT_EQ(F("CODIGO_EMPRESA").AsInteger(), 1);
    EXPECT_EQ(F("CODIGO_EMPRESA_LOCAL").AsInteger(), 1);
    EXPECT_EQ(F("ORIGEM").AsString(), "D");
    EXPECT_EQ(F("USUARIO_CRIACAO").AsString(), "JOAO");
    EXPECT_EQ(F("MODALIDADE_PAGAMENTO").AsString(), "00");
    EXPECT_EQ(F("CODIGO_ESPECIE").AsString(), "DUP");
    EXPECT_EQ(F("CODIGO_INDICE").AsInteger(), 1);
    EXPECT_EQ(F("DESCRICAO_INDICE").AsString(), "Real");
    EXPECT_EQ(F("DESC_TIPO_DESCONTO").AsString(), "%");
    EXPECT_EQ(F("DATA_EMISSAO").AsDateTime().toQDate(), QDate::currentDate());
    Q().Cancel();

    NovoTitulo();
    const int chave = F("SEQUENCIAL_TITULO_PAGAR").AsInteger();
    Gravar(Q());
    EXPECT_EQ(Q().State(), db::DataSetState::Edit);
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT NUMERO_TITULO, VALOR, NUMERO_TITULO_BANCO, ABATIMENTO, TIPO_DESCONTO, "
                                           "SEQUENCIAL_ESPECIE_TITULO FROM TORKA_FIN.TITULO_PAGAR WHERE "
                                           "SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
              "NF 777\t1234.56\t.\t0\tP\t20001");
    // Later changes in the same opening update the stored row.
    F("VALOR").SetAsFloat(99.9);
    Gravar(Q());
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
              "99.9");
}

// One refusal of the checks before a save: what the case changes, and the message shown.
struct Recusa {
    const char* nome;
    std::function<void(DatasetTitulos&)> prepara;
    const char* mensagem;
};

TEST_F(DatasetTitulos, EachCheckBeforeASaveShowsItsMessageAndSavesNothing)
{
    const Recusa recusas[] = {
        {"semFornecedor", [](DatasetTitulos& t) { t.F("RAZAO_SOCIAL_FORNECEDOR").Clear(); },
         "Fornecedor inexistente ou inativo!"},
        {"semValor", [](DatasetTitulos& t) { t.F("VALOR").Clear(); }, "O valor do título deve ser informado!"},
        {"valorZero", [](DatasetTitulos& t) { t.F("VALOR").SetAsFloat(0); }, "O valor do título deve ser informado!"},
        {"fornecedorInativo",
         [](DatasetTitulos& t) { t.Executa("UPDATE TORKA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 503"); },
         "ATENÇÃO: Este fornecedor está inativo !"},
        {"entidadeInativa",
         [](DatasetTitulos& t) {
             t.Executa("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (20503, 0)");
             t.Executa("UPDATE TORKA_MAT.FORNECEDOR SET ID_ENTIDADE = 20503 WHERE CODIGO_FORNECEDOR = 503");
         },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"contratoFaltando", [](DatasetTitulos& t) { t.F("ORIGEM").SetAsString("T"); }, "É necessário informar o contrato !"},
        {"contratoDeOutro",
         [](DatasetTitulos& t) {
             t.Executa("INSERT INTO TORKA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (20001, 'FO')");
             t.Executa("INSERT INTO TORKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_EMPRESA, CODIGO_FORNECEDOR) "
                       "VALUES (20009, 20001, 1, 501)");
             t.F("ORIGEM").SetAsString("T");
             t.F("ID_CONTRATO").SetAsInteger(20009);
         },
         "Este contrato não pertence a este fornecedor !"},
        {"empresaNaoPermitida", [](DatasetTitulos& t) { t.F("CODIGO_EMPRESA").SetAsInteger(2); },
         "Empresa não permitida para este usuário! "},
        {"localNaoPermitido", [](DatasetTitulos& t) { t.F("CODIGO_EMPRESA_LOCAL").SetAsInteger(2); },
         "Local de Cobrança não permitido para este usuário! "},
        {"descontoSemData", [](DatasetTitulos& t) { t.F("DESCONTO").SetAsFloat(5); },
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!"},
        {"especieNaoPermitida", [](DatasetTitulos& t) { t.F("CODIGO_ESPECIE").SetAsString("IMP"); },
         "Espécie de título não permitida para o usuário! Por favor, verifique!"},
        {"emissaoForaDoPrazo",
         [](DatasetTitulos& t) {
             t.Executa("UPDATE TORKA_FIS.PARAMETRO_CONTABIL SET VALOR_N = 5 WHERE NOME = 'p$dias_emissao_titulo_avulso'");
             t.F("DATA_EMISSAO").SetAsDateTime(DateTime::fromQDate(QDate::currentDate().addDays(-6)));
         },
         nullptr},
        {"vencimentoFuturoComCusto",
         [](DatasetTitulos& t) {
             t.ExecutaComoDono("UPDATE TORKA_FIN.PARAMETROS SET DIAS_VENCIMENTO_FUTURO_PAGAR = 5 WHERE CODIGO_EMPRESA = 1");
             t.dados->HaLinhasDeCusto = [] { return true; };
         },
         "Data vencimento maior que 5 dias!"},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.nome);
        NovoTitulo();
        const int chave = F("SEQUENCIAL_TITULO_PAGAR").AsInteger();
        r.prepara(*this);
        const QString esperado = r.mensagem
            ? QString::fromUtf8(r.mensagem)
            : QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre %1 e %2")
                  .arg(QDate::currentDate().addDays(-5).toString("dd/MM/yyyy"), QDate::currentDate().toString("dd/MM/yyyy"));
        dialogs.ExpectMessage(esperado);
        EXPECT_THROW(Q().Post(), torka::EAbort);
        EXPECT_EQ(Q().State(), db::DataSetState::Insert);
        Q().Cancel();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave))
                      .AsInteger(),
                  0);
        dados->HaLinhasDeCusto = nullptr;
        Executa("UPDATE TORKA_MAT.FORNECEDOR SET SITUACAO = 'A', ID_ENTIDADE = NULL WHERE CODIGO_FORNECEDOR = 503");
        Executa("UPDATE TORKA_FIS.PARAMETRO_CONTABIL SET VALOR_N = 0 WHERE NOME = 'p$dias_emissao_titulo_avulso'");
        ExecutaComoDono("UPDATE TORKA_FIN.PARAMETROS SET DIAS_VENCIMENTO_FUTURO_PAGAR = 0 WHERE CODIGO_EMPRESA = 1");
    }
}

TEST_F(DatasetTitulos, AnIssueDateWithinTheAllowedDaysIsSavedAndAnyDateWithoutTheRule)
{
    Executa("UPDATE TORKA_FIS.PARAMETRO_CONTABIL SET VALOR_N = 5 WHERE NOME = 'p$dias_emissao_titulo_avulso'");
    NovoTitulo();
    EXPECT_TRUE(dados->habilitarDataEmissao());
    F("DATA_EMISSAO").SetAsDateTime(DateTime::fromQDate(QDate::currentDate().addDays(-5)));
    Gravar(Q());
    EXPECT_FALSE(dados->habilitarDataEmissao());  // no longer a new title
    Executa("UPDATE TORKA_FIS.PARAMETRO_CONTABIL SET VALOR_N = 0 WHERE NOME = 'p$dias_emissao_titulo_avulso'");
    NovoTitulo();
    EXPECT_FALSE(dados->habilitarDataEmissao());
    F("DATA_EMISSAO").SetAsDateTime(DateTime::fromQDate(QDate::currentDate().addDays(-400)));
    Gravar(Q());
}

TEST_F(DatasetTitulos, TheAbatementFollowsTheTitlesAbatementOccurrences)
{
    dados->AbreTitulo(20011);
    Q().Edit();
    F("ABATIMENTO").SetAsFloat(0);
    Gravar(Q());
    EXPECT_EQ(OutroProcesso("SELECT ABATIMENTO FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20011"), "50");
    dados->AbreTitulo(20001);
    Q().Edit();
    F("ABATIMENTO").SetAsFloat(12);
    Gravar(Q());
    EXPECT_EQ(OutroProcesso("SELECT ABATIMENTO FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20001"), "0");
}

TEST_F(DatasetTitulos, ThePayeeOfAnApprovedTitleWhoseSpeciesNeedsApprovalCannotChange)
{
    dados->AbreTitulo(20004);  // approved, species DUP
    Q().Edit();
    F("CODIGO_FAVORECIDO").SetAsInteger(503);
    dialogs.ExpectMessage(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                                         "desfaça o processo de aprovação!"));
    EXPECT_THROW(Q().Post(), torka::EAbort);
    Q().Cancel();
    // The configuration is the administrator's to change, on the screen's own connection.
    TornaAdministrador();
    Executa("UPDATE TORKA.CONFIG_TORKA SET APROVACAO_PAGAMENTO = 0");
    Q().Edit();
    F("CODIGO_FAVORECIDO").SetAsInteger(503);
    Gravar(Q());
    EXPECT_EQ(OutroProcesso("SELECT CODIGO_FAVORECIDO FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20004"), "503");
}

TEST_F(DatasetTitulos, DeletesAreRefusedByOriginOnTheShownListAndByTheApprovalRecords)
{
    struct Caso {
        int chave;
        const char* v_origem;
        const char* tipoAprovacao;  // a row of TITULO_PAGAR_APROVACAO, or none
        const char* mensagem;       // nullptr: deleted
    };
    const Caso casos[] = {
        {20004, "T", nullptr, "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos "
                              "e Conversão por suas respectivas Telas!"},
        {20007, "T", nullptr, "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos "
                              "e Conversão por suas respectivas Telas!"},
        {20001, "T", "A", "Atenção! Não é permitido excluir um título já aprovado!"},
        {20002, "T", "V", "Atenção! Não é permitido excluir um título já vistado!"},
        {20012, "T", "R", "Atenção! Não é permitido excluir um título reprovado!"},
        {20004, "O", nullptr, nullptr},  // the purchase-invoice editor may delete it
        {20003, "T", nullptr, nullptr},
    };
    // The approval records, as the approval road leaves them, before the list opens.
    for (const Caso& c : casos)
        if (c.tipoAprovacao)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, "
                                   "USUARIO, DATA) VALUES (%1 + 900, %1, '%2', 'MARIA', SYSDATE)")
                        .arg(c.chave)
                        .arg(QLatin1String(c.tipoAprovacao)));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        dados->v_origem = QLatin1String(c.v_origem);
        dados->AbreTitulo(c.chave);
        if (c.mensagem) {
            dialogs.ExpectMessage(QString::fromUtf8(c.mensagem));
            EXPECT_THROW(Q().Delete(), torka::EAbort);
        } else {
            Q().Delete();
            Q().ApplyUpdates();
            Q().CommitUpdates();
        }
        const QString resto =
            OutroProcesso(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(c.chave));
        EXPECT_EQ(resto, c.mensagem ? "1" : "0");
    }
}

TEST_F(DatasetTitulos, TheAuditLogWritesWhileItsSwitchIsZeroAndReportsAFailedInsert)
{
    QString log = QStringLiteral("Chave: 20001; Valor: 12.500,00");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = 1"));
    Registra_Log_Torka(log, QStringLiteral("Alteração"), QStringLiteral("F_Titulo_Pagar"));
    EXPECT_FALSE(log.isEmpty());
    EXPECT_EQ(OutroProcesso("SELECT COUNT(*) FROM TORKA.LOG_TORKA"), "0");

    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = 0"));
    Registra_Log_Torka(log, QStringLiteral("Alteração"), QStringLiteral("F_Titulo_Pagar"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(OutroProcesso("SELECT USUARIO, FORM, ACTION, OBSERVACAO FROM TORKA.LOG_TORKA"),
              "JOAO\tF_Titulo_Pagar\tAlteração\tChave: 20001; Valor: 12.500,00");

    // A text the column cannot hold fails the insert: the error is raised and the text kept.
    log = QString(4001, u'x');
    EXPECT_THROW(Registra_Log_Torka(log, QStringLiteral("Exclusão"), QStringLiteral("F_Titulo_Pagar")), torka::Exception);
    EXPECT_EQ(log.size(), 4001);
    EXPECT_EQ(OutroProcesso("SELECT COUNT(*) FROM TORKA.LOG_TORKA"), "1");
}


// One title's payments for the list's payment columns: the movements (key, account, species,
// document; account 0 for a payment without a movement) and the four columns expected.
struct PagamentosDoTitulo {
    const char* nome;
    int chave;
    std::vector<std::tuple<int, int, const char*, const char*>> movimentos;
    const char* esperado;  // bank, agency, account, document joined by "|"; "" for none
};

TEST_F(DatasetTitulos, ThePaymentColumnsShowTheOneAccountThatPaidOrThatSeveralDid)
{
    const PagamentosDoTitulo casos[] = {
        {"semPagamento", 20001, {}, "|||"},
        {"umPagamento", 20002, {{920001, 1, "CHQ", "850"}}, "1|1234|98765|(CHQ) 850"},
        {"doisNaMesmaConta", 20003, {{920002, 1, "CHQ", "851"}, {920003, 1, "CHQ", "851"}}, "1|1234|98765|(CHQ) 851"},
        {"contasDiferentes", 20004, {{920004, 1, "CHQ", "852"}, {920005, 2, "TED", "77"}}, "DIVERSOS|DIVERSAS|DIVERSAS|DIVERSOS"},
        {"semMovimento", 20005, {{0, 0, "", ""}}, "0|0|0|(0) 0"},
    };
    int pagamento = 930000;
    for (const PagamentosDoTitulo& c : casos)
        for (const auto& [movimento, conta, especie, documento] : c.movimentos) {
            if (movimento != 0)
                Executa(QStringLiteral("INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                                       "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR) "
                                       "VALUES (%1, %2, SYSDATE, '%3', '%4', 10)")
                            .arg(movimento)
                            .arg(conta)
                            .arg(QLatin1String(especie), QLatin1String(documento)));
            Executa(QStringLiteral("INSERT INTO TORKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
                                   "VALOR, SEQUENCIAL_MOVIMENTO_BANCARIO) VALUES (%1, %2, 10, %3)")
                        .arg(++pagamento)
                        .arg(c.chave)
                        .arg(movimento != 0 ? QString::number(movimento) : QStringLiteral("NULL")));
        }
    for (const PagamentosDoTitulo& c : casos) {
        SCOPED_TRACE(c.nome);
        dados->AbreTitulo(c.chave);
        ASSERT_FALSE(Q().IsEmpty());
        const QStringList colunas{F("CODIGO_BANCO_PAGAMENTO").AsString(), F("CODIGO_AGENCIA_PAGAMENTO").AsString(),
                                  F("NUMERO_CONTA_PAGAMENTO").AsString(), F("DOCUMENTO_PAGAMENTO").AsString()};
        EXPECT_EQ(colunas.join(QLatin1Char('|')), QString::fromUtf8(c.esperado));
    }
}

// The sales orders behind a title come through the export invoices of its purchase invoices:
// the invoices whose due dates are the title, or the title's own invoice when no due date
// points to it. Their numbers and references are listed joined and searched as one text.
TEST_F(DatasetTitulos, TheSalesOrdersBehindATitleAreListedJoinedAndSearched)
{
    for (const char* sql : {
             "INSERT INTO TORKA_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, ID_ORDEM_VENDA, DESCRICAO, NUMERO_REFERENCIA_FRIGORIFICO, "
             "NUMERO_REFERENCIA_CLIENTE) VALUES (91, 4601, 'OV 4601', 'FR-11', 'CL-21')",
             "INSERT INTO TORKA_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, ID_ORDEM_VENDA, DESCRICAO, NUMERO_REFERENCIA_FRIGORIFICO, "
             "NUMERO_REFERENCIA_CLIENTE) VALUES (92, 4602, 'OV 4602', 'FR-12', 'CL-22')",
             "INSERT INTO TORKA_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, ID_ORDEM_VENDA, DESCRICAO, NUMERO_REFERENCIA_FRIGORIFICO, "
             "NUMERO_REFERENCIA_CLIENTE) VALUES (93, 4603, 'OV 4603', 'FR-13', 'XL-23')",
             "INSERT INTO TORKA_VEN.INVOICE (SEQUENCIAL_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) VALUES (81, 91, 'EXP-1')",
             "INSERT INTO TORKA_VEN.INVOICE (SEQUENCIAL_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) VALUES (82, 92, 'EXP-2')",
             "INSERT INTO TORKA_VEN.INVOICE (SEQUENCIAL_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) VALUES (83, 93, 'EXP-3')",
             "INSERT INTO TORKA_VEN.INVOICE (SEQUENCIAL_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) VALUES (84, 92, 'EXP-4')",
             "INSERT INTO TORKA_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_INVOICE) VALUES (97001, 81)",
             "INSERT INTO TORKA_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_INVOICE) VALUES (97001, 82)",
             "INSERT INTO TORKA_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_INVOICE) VALUES (97001, 84)",
             "INSERT INTO TORKA_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_INVOICE) VALUES (97002, 83)",
             // 20004 by its own invoice; 20001 by the due dates of 97002, its own invoice not counting.
             "UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 97001 WHERE SEQUENCIAL_TITULO_PAGAR IN (20001, 20004)",
             "INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (97002, 20001, 0)",
         })
        Executa(QString::fromUtf8(sql));
    auto partes = [](const db::Field& f) {
        QStringList l = f.AsString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        l.sort();
        return l.join(QLatin1Char(' '));
    };
    struct Coluna {
        int chave;
        const char* numeros;
        const char* frigorifico;
        const char* cliente;
    };
    // 20014 is the demo's: the settled NF 54001/1 of two export orders.
    for (const Coluna& c : {Coluna{20004, "4601 4602", "FR-11 FR-12", "CL-21 CL-22"}, Coluna{20001, "4603", "FR-13", "XL-23"},
                            Coluna{20002, "", "", ""}, Coluna{20014, "4501 4502", "FRG-4501 FRG-4502", "CL-0193 HK-7781"}}) {
        SCOPED_TRACE(c.chave);
        dados->AbreTitulo(c.chave);
        ASSERT_FALSE(Q().IsEmpty());
        EXPECT_EQ(partes(F("NUMERO_ORDEM_VENDA")), QLatin1String(c.numeros));
        EXPECT_EQ(partes(F("NUMERO_REFERENCIA_FRIGORIFICO")), QLatin1String(c.frigorifico));
        EXPECT_EQ(partes(F("NUMERO_REFERENCIA_CLIENTE")), QLatin1String(c.cliente));
    }
    struct Pesquisa {
        int campo;
        const char* operador;
        const char* texto;
        std::set<int> esperado;
    };
    const Pesquisa pesquisas[] = {
        {11, "Contendo", "4602", {20004}},
        {11, "=", "4603", {20001}},
        {11, "<>", "4603", {20004}},
        {12, "Finalizado", "-13", {20001}},
        {13, "Iniciado", "cl-2", {20004}},
        {13, "Contendo", "L-2", {20001, 20004}},
    };
    for (const Pesquisa& c : pesquisas)
        EXPECT_EQ(Busca(c.campo, c.operador, c.texto), c.esperado) << c.campo << c.operador << c.texto;
    // The joined text is cut at 100 characters.
    for (int i = 0; i < 40; ++i) {
        Executa(QStringLiteral("INSERT INTO TORKA_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, ID_ORDEM_VENDA) VALUES (%1, %2)").arg(200 + i).arg(5000 + i));
        Executa(QStringLiteral("INSERT INTO TORKA_VEN.INVOICE (SEQUENCIAL_INVOICE, SEQUENCIAL_ORDEM_VENDA) VALUES (%1, %1)").arg(200 + i));
        Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA_INVOICE (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_INVOICE) VALUES (97002, %1)").arg(200 + i));
    }
    dados->AbreTitulo(20001);
    EXPECT_EQ(F("NUMERO_ORDEM_VENDA").AsString().size(), 100);
}

TEST_F(DatasetTitulos, AnAcademicTitlesEnrolmentMustBelongToACourseOfTheTitlesCompany)
{
    for (const char* sql : {
             "INSERT INTO TORKA_ACAD.PESSOA (ID_PESSOA, NOME) VALUES (7, 'Ana Ribeiro')",
             "INSERT INTO TORKA_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (1, 1)",
             "INSERT INTO TORKA_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (2, 2)",
             "INSERT INTO TORKA_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (10, 1)",
             "INSERT INTO TORKA_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (20, 2)",
             "INSERT INTO TORKA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ID_PESSOA_MATRICULADA, ID_PESSOA_CONTRATANTE) "
             "VALUES (12, 10, 7, 7)",
             "INSERT INTO TORKA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ID_PESSOA_MATRICULADA, ID_PESSOA_CONTRATANTE) "
             "VALUES (13, 20, 7, 7)",
             "INSERT INTO TORKA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ID_PESSOA_MATRICULADA) VALUES (14, 10, 7)",
         })
        ExecutaComoDono(QString::fromUtf8(sql));
    const struct {
        const char* documento;
        bool grava;
    } casos[] = {{"12", true}, {"13", false}, {"14", false}, {"99", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        NovoTitulo();
        F("ORIGEM").SetAsString(QStringLiteral("C"));
        F("DOCUMENTO").SetAsString(QLatin1String(c.documento));
        const int chave = F("SEQUENCIAL_TITULO_PAGAR").AsInteger();
        if (c.grava) {
            Gravar(Q());
            EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT ORIGEM, DOCUMENTO FROM TORKA_FIN.TITULO_PAGAR WHERE "
                                                   "SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
                      QStringLiteral("C\t") + QLatin1String(c.documento));
            continue;
        }
        dialogs.ExpectMessage(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"));
        EXPECT_THROW(Q().Post(), torka::EAbort);
        EXPECT_EQ(Q().State(), db::DataSetState::Insert);
        Q().Cancel();
    }
    // A document that is not a whole number stops the save with the conversion error.
    NovoTitulo();
    F("ORIGEM").SetAsString(QStringLiteral("C"));
    F("DOCUMENTO").SetAsString(QStringLiteral("12A"));
    EXPECT_THROW(Q().Post(), torka::Exception);
    EXPECT_EQ(Q().State(), db::DataSetState::Insert);
    Q().Cancel();
}

} // namespace
} // namespace torka::payables::testing
