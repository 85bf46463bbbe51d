// The receivable title's record: its statements, the defaults of a new title, every save
// check with its message and box, the fine and interest of a collection species under
// both settings, the account found by its number, the quotation printed in full, the
// due date moved after saving, the observation rows inside the title's transaction, the
// real refresh of a row, and a title created, edited and deleted on a database file that
// a second process reads.
#include "ReceberFixture.h"

#include "finance/receivables/TituloReceberDados.h"
#include "platform/db/Field.h"
#include "platform/values/Exceptions.h"

#include <QProcess>

namespace torka::receivables::testing {
namespace {

TEST(MultaMoraEspecie, FineAndInterestPerSettingAreIndependent)
{
    struct Caso {
        const char* mora;
        const char* multa;
        double moraEspecie, multaEspecie;
        std::optional<double> moraDiaria, valorMulta;
    };
    const Caso casos[] = {
        {"METODO_C", "METODO_C", 0.5, 2, 0.5, 20},    // interest an amount a day, fine a percentage
        {"METODO_A", "METODO_A", 0.5, 2, 5, 2},       // interest a percentage, fine an amount
        {"METODO_C", "METODO_A", 0.5, 2, 0.5, 2},
        {"", "METODO_C", 0.5, 2, 5, 20},              // an empty setting is "any other value"
        {"metodo_c", "metodo_c", 0.5, 2, 0.5, 20},    // read upper-cased
        {"METODO_C", "METODO_C", 0, 0, std::nullopt, std::nullopt},  // a zero species value is left to the user
        {"METODO_A", "METODO_A", 0, 3, std::nullopt, 3},
    };
    for (const Caso& c : casos) {
        const MultaMora r = CalculaMultaMora(1000, c.moraEspecie, c.multaEspecie, QString::fromUtf8(c.mora),
                                             QString::fromUtf8(c.multa));
        EXPECT_EQ(r.moraDiaria, c.moraDiaria) << c.mora << "/" << c.multa;
        EXPECT_EQ(r.multa, c.valorMulta) << c.mora << "/" << c.multa;
    }
}

TEST(GravacaoTitulo, StatementsWriteTheTableOfColumns)
{
    db::UpdateSQL upd;
    PreparaGravacaoTitulo(upd);
    const QString insert = upd.InsertSQL().Text();
    const QString update = upd.ModifySQL().Text();
    EXPECT_TRUE(insert.contains(QStringLiteral("(SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_COBRANCA,")));
    EXPECT_TRUE(insert.contains(QStringLiteral("VALUES (:CHAVE, :SEQUENCIAL_COBRANCA,")));
    EXPECT_TRUE(insert.contains(QStringLiteral("NVL(:VALOR, 0)")));
    EXPECT_TRUE(insert.contains(QStringLiteral("TRUNC(:DATA_VENCIMENTO)")));
    EXPECT_TRUE(insert.contains(QStringLiteral("DECODE(:ORIGEM, 'D', 1, 0)")));
    for (const char* somenteInclusao : {"DATA_BAIXA =", "ABATIMENTO =", "ID_CONTRATO =", "SEQUENCIAL_ROMANEIO =", "MANUAL ="})
        EXPECT_FALSE(update.contains(QString::fromUtf8(somenteInclusao))) << somenteInclusao;
    EXPECT_TRUE(update.contains(QStringLiteral("WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE")));
    EXPECT_TRUE(upd.DeleteSQL().Text().contains(QStringLiteral("/*PRG #4049*/")));
}

class TituloRegras : public ReceberTest {
public:
    void SetUp() override {
        ReceberTest::SetUp();
        dados = std::make_unique<TituloReceberDados>();
        dados->MostraRecusa = [this](const ETituloRecusado& r) { recusas.push_back({r.Message(), r.Tipo}); };
        dados->Abre(0, 0, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    }
    void TearDown() override {
        dados.reset();
        ReceberTest::TearDown();
    }
    db::Query& q() { return dados->Q_Titulo_Receber; }
    void poe(const char* campo, const Variant& v) { q().FieldByName(QString::fromUtf8(campo)).SetValue(v); }
    // A manual title that passes every check: client 100, revenue account 300, bank 341 and its account 5.
    void NovoTituloValido() {
        q().Insert();
        poe("NUMERO_TITULO", QStringLiteral("NF-900"));
        poe("CODIGO_CLIENTE", 100);
        poe("RAZAO_SOCIAL_CLIENTE", QStringLiteral("ACOUGUE BOM CORTE LTDA"));
        poe("CODIGO_EMPENHO", 300);
        poe("VALOR", 1500.75);
        poe("DATA_VENCIMENTO", DateTime::fromDate(2026, 12, 30));
        poe("DATA_VENCIMENTO_ORIGINAL", DateTime::fromDate(2026, 12, 30));
        poe("CODIGO_BANCO", 341);
        poe("NUMERO_CONTA", QStringLiteral("12345"));
        poe("SEQUENCIAL_CONTA_CORRENTE", 5);
    }
    // Saves and returns the refused message ("" when saved).
    QString Grava() {
        recusas.clear();
        try {
            dados->Grava();
        } catch (const EAbort&) {
        }
        return recusas.empty() ? QString() : recusas.back().first;
    }

    std::unique_ptr<TituloReceberDados> dados;
    std::vector<std::pair<QString, ui::MsgDlgType>> recusas;
};

TEST_F(TituloRegras, NewTitleTakesTheDocumentedDefaults)
{
    q().Insert();
    EXPECT_EQ(q().FieldValues("CODIGO_EMPRESA").AsInteger(), 1);  // "<Todas>" in the list: the session's company
    EXPECT_EQ(q().FieldValues("CODIGO_EMPRESA_LOCAL").AsInteger(), 1);
    EXPECT_EQ(q().FieldValues("RAZAO_SOCIAL_EMPRESA_ORIGEM").AsString(), QStringLiteral("FRIGORIFICO DEMO LTDA"));
    EXPECT_EQ(q().FieldValues("ORIGEM").AsString(), QStringLiteral("D"));
    EXPECT_EQ(q().FieldValues("MANUAL").AsInteger(), 1);
    EXPECT_EQ(q().FieldValues("SITUACAO_APROVACAO").AsString(), QStringLiteral("P"));
    EXPECT_EQ(q().FieldValues("DESCRICAO_SITUACAO_APROVACAO").AsString(), QStringLiteral("Pendente"));
    EXPECT_EQ(q().FieldValues("CODIGO_INDICE").AsInteger(), 1);
    EXPECT_EQ(q().FieldValues("DATA_EMISSAO").AsDateTime(), DateTime::today());
    EXPECT_EQ(q().FieldValues("CODIGO_ESPECIE").AsString(), QStringLiteral("NP"));  // the greatest species
    EXPECT_EQ(q().FieldValues("DESCRICAO_ESPECIE_TITULO").AsString(), QStringLiteral("NOTA PROMISSORIA"));
    EXPECT_EQ(q().FieldValues("CIFRA_MOEDA_NACIONAL").AsString(), QStringLiteral("R$"));
    EXPECT_EQ(q().FieldValues("NUMERO_TITULO_BANCO").AsString(), QStringLiteral("."));
    EXPECT_GE(q().FieldValues("CHAVE").AsInteger(), 100000);
    q().Cancel();

    dados->EmpresaDaLista = 2;
    q().Insert();
    EXPECT_EQ(q().FieldValues("CODIGO_EMPRESA").AsInteger(), 2);
    EXPECT_EQ(q().FieldValues("CODIGO_EMPRESA_LOCAL").AsInteger(), 2);
    q().Cancel();
}

TEST_F(TituloRegras, EverySaveCheckRefusesWithItsMessage)
{
    struct Caso {
        const char* nome;
        std::function<void(TituloRegras&)> prepara;
        QString mensagem;
        ui::MsgDlgType tipo;
    };
    // The configuration is the administrator's to change, on the screen's own connection.
    TornaAdministrador();
    const QString unificado = QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 1");
    const Caso casos[] = {
        {"origin F", [](TituloRegras& t) { t.poe("ORIGEM", QStringLiteral("F")); },
         QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"), ui::MsgDlgType::Information},
        {"expense account", [](TituloRegras& t) { t.poe("CODIGO_EMPENHO", 301); },
         QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"),
         ui::MsgDlgType::Error},
        {"expense account, unified chart",
         [&](TituloRegras& t) { t.Executa(unificado); t.poe("CODIGO_EMPENHO", 301); },
         QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"),
         ui::MsgDlgType::Error},
        {"no cost object where the account has some",
         [&](TituloRegras& t) { t.Executa(unificado); t.poe("CODIGO_EMPENHO", 302); },
         QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
         ui::MsgDlgType::Error},
        {"inactive cost object",
         [&](TituloRegras& t) { t.Executa(unificado); t.poe("CODIGO_EMPENHO", 302); t.poe("CODIGO_OBJETO_CUSTO", 52); },
         QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
         ui::MsgDlgType::Error},
        {"cost object of another account",
         [&](TituloRegras& t) { t.Executa(unificado); t.poe("CODIGO_EMPENHO", 302); t.poe("CODIGO_OBJETO_CUSTO", 51); },
         QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
         ui::MsgDlgType::Error},
        {"obligatory cost object, unified chart",
         [&](TituloRegras& t) {
             t.Executa(unificado);
             t.ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1"));
             t.poe("CODIGO_EMPENHO", 302);
         },
         QStringLiteral("Objeto de Custo Obrigatório"), ui::MsgDlgType::Custom},
        {"synthetic ledger account",
         [&](TituloRegras& t) { t.Executa(unificado); t.poe("CODIGO_EMPENHO", 303); },
         QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                        "É necessário configurá-la no cadastro de Plano de Contas! "),
         ui::MsgDlgType::Error},
        {"obligatory cost object",
         [](TituloRegras& t) { t.ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1")); },
         QStringLiteral("Objeto de Custo Obrigatório"), ui::MsgDlgType::Custom},
        {"account of another bank", [](TituloRegras& t) { t.poe("SEQUENCIAL_CONTA_CORRENTE", 7); },
         QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"), ui::MsgDlgType::Error},
        {"inactive account",
         [](TituloRegras& t) { t.poe("SEQUENCIAL_CONTA_CORRENTE", 6); t.poe("NUMERO_CONTA", QStringLiteral("99999")); },
         QStringLiteral("Número da conta inválido! Verifique!"), ui::MsgDlgType::Warning},
        {"account of another company",
         [](TituloRegras& t) {
             t.ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_EMPRESA_LOCAL = 1"));
             t.poe("SEQUENCIAL_CONTA_CORRENTE", 8);
             t.poe("NUMERO_CONTA", QStringLiteral("55555"));
         },
         QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"), ui::MsgDlgType::Error},
        {"inactive client",
         [](TituloRegras& t) { t.poe("CODIGO_CLIENTE", 101); t.poe("RAZAO_SOCIAL_CLIENTE", QStringLiteral("MERCADO FECHADO SA")); },
         QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
         ui::MsgDlgType::Error},
        {"inactive issuing client",
         [](TituloRegras& t) { t.poe("CODIGO_CLIENTE_EMITENTE", 101); t.poe("EMITENTE", QStringLiteral("MERCADO FECHADO SA")); },
         QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
         ui::MsgDlgType::Error},
        {"inactive agent",
         [](TituloRegras& t) { t.poe("CODIGO_REPRESENTANTE", 8); t.poe("RAZAO_SOCIAL_REPRESENTANTE", QStringLiteral("AGENTE INATIVO")); },
         QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
         ui::MsgDlgType::Error},
        {"issue date outside the window",
         [](TituloRegras& t) {
             t.Executa(QStringLiteral("INSERT INTO TORKA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)"));
             t.poe("DATA_EMISSAO", DateTime::today() - 6);
         },
         QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre %1 e %2")
             .arg((DateTime::today() - 5).toQDate().toString(QStringLiteral("dd/MM/yyyy")),
                  DateTime::today().toQDate().toString(QStringLiteral("dd/MM/yyyy"))),
         ui::MsgDlgType::Warning},
    };
    const int antes = Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 0, UTILIZA_EMPRESA_LOCAL = 0"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 0"));
        Executa(QStringLiteral("DELETE FROM TORKA_FIS.PARAMETRO_CONTABIL"));
        NovoTituloValido();
        c.prepara(*this);
        EXPECT_EQ(Grava(), c.mensagem);
        ASSERT_FALSE(recusas.empty());
        EXPECT_EQ(recusas.back().second, c.tipo);
        // Refused: nothing stored, the row still being inserted with the typed values.
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), antes);
        EXPECT_EQ(q().State(), db::DataSetState::Insert);
        q().Cancel();
        q().CancelUpdates();
    }
}

TEST_F(TituloRegras, AValidTitleIsStoredWithItsNamesAndAFixedAccount)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 1"));
    NovoTituloValido();
    poe("CODIGO_EMPENHO", 302);
    poe("CODIGO_OBJETO_CUSTO", 50);
    EXPECT_EQ(Grava(), QString());
    const int chave = q().FieldValues("CHAVE").AsInteger();
    EXPECT_EQ(q().FieldValues("DESCRICAO_TITULO").AsString(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
    EXPECT_EQ(q().FieldValues("NOME_CONTA_CORRENTE").AsString(), QStringLiteral("ITAU COBRANCA"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT MANUAL || '/' || ORIGEM || '/' || SITUACAO_APROVACAO || '/' || USUARIO_CRIACAO "
                                   "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave))
                  .AsString(),
              QStringLiteral("1/D/P/JOAO"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave))
                  .AsInteger(),
              2);
}

// A refund title of a supplier advance: with the advance's other refund and what its payable
// already compensated it may reach the advance's value, not pass it.
TEST_F(TituloRegras, ASupplierAdvanceRefundMayNotPassTheAdvance)
{
    NovoTituloValido();
    ASSERT_EQ(Grava(), QString());
    const int chave = q().FieldValues("CHAVE").AsInteger();
    Titulo(9, "CODIGO_EMPRESA, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, VALOR", "1, 'RES-1', 1, 100, 199.25");
    for (const char* sql : {
             "INSERT INTO TORKA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, "
             "VALOR_ADIANTAMENTO, DATA_CRIACAO) VALUES (5, 77, 2000, TO_DATE('10/11/2026', 'DD/MM/YYYY'))",
             "INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (1, 77, 120)",
             "INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (1, 77, 180)",
             "INSERT INTO TORKA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) VALUES (5, 9)"})
        Executa(QString::fromUtf8(sql));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) "
                           "VALUES (5, %1)").arg(chave));
    // 300,00 compensated + 199,25 refunded + 1.500,75: exactly the advance.
    q().Edit();
    poe("VALOR", 1500.75);
    EXPECT_EQ(Grava(), QString());
    q().Edit();
    poe("VALOR", 1500.76);
    EXPECT_EQ(Grava(), QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia 10/11/2026.A somatória dos "
                                      "ressarcimentos: 1700,01 com valor compensado :300,00, ultrapassa o valor do "
                                      "adiantamento:2000,00. Por Favor, verifique!"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave))
                  .AsFloat(),
              1500.75);
    // The sum is rounded, not each value, and a half cent goes to the even cent: 300,00 +
    // 199,245 (199,24) + 1.500,765 gives 2.000,005, that is 2.000,00.
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 199.245 WHERE SEQUENCIAL_TITULO_RECEBER = 9"));
    q().Edit();
    poe("VALOR", 1500.765);
    EXPECT_EQ(Grava(), QString());
    q().Edit();
    poe("VALOR", 1500.775);  // 2.000,015: 2.000,02
    EXPECT_FALSE(Grava().isEmpty());
}

TEST_F(TituloRegras, WithoutAClientTheAccountNamesTheTitle)
{
    NovoTituloValido();
    poe("CODIGO_CLIENTE", Variant());
    poe("RAZAO_SOCIAL_CLIENTE", Variant());
    EXPECT_EQ(Grava(), QString());
    EXPECT_EQ(q().FieldValues("DESCRICAO_TITULO").AsString(), QStringLiteral("VENDA DE SUBPRODUTOS"));
}

TEST_F(TituloRegras, ClearingTheAccountNumberClearsAccountAndCorrespondent)
{
    NovoTituloValido();
    poe("NUMERO_CONTA", Variant());
    poe("SEQ_CONTA_CORRESPONDENTE", 9);
    EXPECT_EQ(Grava(), QString());
    EXPECT_TRUE(q().FieldByName("SEQUENCIAL_CONTA_CORRENTE").IsNull());
    EXPECT_TRUE(q().FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull());
}

TEST_F(TituloRegras, ASettledTitleIsSavedWithoutAnyAccountCheck)
{
    NovoTituloValido();
    poe("SEQUENCIAL_CONTA_CORRENTE", 7);  // another bank's account
    poe("DATA_BAIXA", DateTime::fromDate(2026, 12, 1));
    EXPECT_EQ(Grava(), QString());
}

TEST_F(TituloRegras, TickingTheSelectionBoxRunsNoCheck)
{
    Titulo(5001, "CODIGO_EMPRESA, CODIGO_EMPENHO, VALOR, ORIGEM", "1, 301, 10, 'D'");  // an account the checks refuse
    dados->Abre(0, 5001, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    q().Edit();
    poe("CHECK", 1);
    q().Post();
    EXPECT_TRUE(recusas.empty());
    q().CancelUpdates();
}

TEST_F(TituloRegras, AfterSavingTheDueDateMovesToAWorkingDay)
{
    NovoTituloValido();
    poe("DATA_VENCIMENTO", DateTime::fromDate(2026, 12, 26));  // a Saturday
    EXPECT_EQ(Grava(), QString());
    const int chave = q().FieldValues("CHAVE").AsInteger();
    EXPECT_EQ(q().FieldValues("DATA_VENCIMENTO").AsDateTime(), DateTime::fromDate(2026, 12, 28));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave))
                  .AsString(),
              QStringLiteral("28/12/2026"));
    EXPECT_FALSE(q().UpdatesPending());
}

TEST_F(TituloRegras, ObservationRowsLiveInsideTheTitlesTransaction)
{
    const QString observacoes = QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_OBSERVACAO");
    // A refused save stores no observation.
    NovoTituloValido();
    dados->AbreObservacoes();
    dados->Q_Observacao.Append();
    dados->Q_Observacao.FieldByName("DIA").SetValue(QStringLiteral("15/03"));
    dados->Q_Observacao.FieldByName("N_NOTA").SetValue(QStringLiteral("46003"));
    dados->Q_Observacao.FieldByName("VALOR").SetValue(101);
    poe("CODIGO_EMPENHO", 301);
    EXPECT_FALSE(Grava().isEmpty());
    EXPECT_EQ(Conta(observacoes), 0);
    // Corrected, the same save stores title and observation together.
    poe("CODIGO_EMPENHO", 300);
    EXPECT_EQ(Grava(), QString());
    EXPECT_EQ(Conta(observacoes), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM TORKA_FIN.TITULO_RECEBER_OBSERVACAO")).AsInteger(),
              q().FieldValues("CHAVE").AsInteger());
    // A new title never saved, with a blank observation row, leaves nothing behind.
    NovoTituloValido();
    dados->AbreObservacoes();
    dados->Q_Observacao.Append();
    q().Cancel();
    dados->Q_Observacao.Cancel();
    EXPECT_EQ(Conta(observacoes), 1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN")), 0);
}

TEST_F(TituloRegras, ReReadingATitleIsARealRefresh)
{
    Titulo(5002, "CODIGO_EMPRESA, CODIGO_EMPENHO, VALOR, ORIGEM, NUMERO_TITULO", "1, 300, 10, 'D', 'A-1'");
    dados->Abre(0, 5002, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 99.9, NUMERO_TITULO = 'A-2' WHERE SEQUENCIAL_TITULO_RECEBER = 5002"));
    dados->AtualizaTituloReceber();
    EXPECT_DOUBLE_EQ(q().FieldValues("VALOR").AsFloat(), 99.9);
    EXPECT_EQ(q().FieldValues("NUMERO_TITULO").AsString(), QStringLiteral("A-2"));
    EXPECT_FALSE(q().UpdatesPending());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5002")), 1);
}

TEST_F(TituloRegras, AnAccountByNumberBelongsToTheTitlesBankAndCompany)
{
    ConfiguracaoTitulo config;
    const auto chaves = [&](const Variant& banco, const char* numero, const Variant& empresa) {
        std::vector<int> r;
        for (const ContaEncontrada& c : ContasPorNumero(banco, QString::fromUtf8(numero), empresa, config))
            r.push_back(c.sequencial.AsInteger());
        return r;
    };
    EXPECT_EQ(chaves(341, "12345", 1), (std::vector<int>{5}));   // Bradesco's account of the same number is not taken
    EXPECT_EQ(chaves(237, "12345", 1), (std::vector<int>{7}));
    EXPECT_EQ(chaves(341, "77777", 1), (std::vector<int>{9, 10}));  // two: the user chooses
    EXPECT_TRUE(chaves(341, "00000", 1).empty());                 // no match: no account
    EXPECT_EQ(chaves(341, "55555", 1), (std::vector<int>{8}));
    config.utilizaEmpresaLocal = 1;
    EXPECT_TRUE(chaves(341, "55555", 1).empty());                 // another company's
    EXPECT_EQ(chaves(341, "12345", 2), (std::vector<int>{5}));    // the head company's, for its branch
}

TEST_F(TituloRegras, IndexRatesPrintInFull)
{
    EXPECT_TRUE(TextoCotacaoDia(2).endsWith(QStringLiteral(" - R$ 5,25000"))) << TextoCotacaoDia(2).toStdString();
    EXPECT_DOUBLE_EQ(CotacaoIndice(2), 5.25);
    Titulo(5003, "CODIGO_EMPRESA, VALOR, CODIGO_INDICE, DATA_EMISSAO", "1, 10, 2, TO_DATE('01/02/2030', 'DD/MM/YYYY')");
    dados->Abre(0, 5003, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(q().FieldValues("COTACAO_EMISSAO").AsString(), QStringLiteral("01/02/2030 - 12345,67800"));
    EXPECT_NEAR(q().FieldValues("VALOR_CONVERTIDO").AsFloat(), 123456.78, 1e-6);
}

// A title with a profit-and-loss value in another index is converted at that index's
// quotation of today while open and of its settlement day once settled; a title whose
// profit-and-loss index is its own, or without a value, converts as any other.
TEST_F(TituloRegras, AProfitAndLossTitleIsValuedAtTodayOrItsSettlementDay)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/01/2020', 'DD/MM/YYYY'), 6.3)"));
    const QString comum = QStringLiteral("1, 100, TO_DATE('01/06/2019', 'DD/MM/YYYY'), TO_DATE('01/06/2019', 'DD/MM/YYYY'), ");
    Titulo(5101, "CODIGO_EMPRESA, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA",
           comum + QStringLiteral("1, 2, 525"));
    Titulo(5102, "CODIGO_EMPRESA, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, DATA_BAIXA",
           comum + QStringLiteral("1, 2, 525, TO_DATE('01/07/2019', 'DD/MM/YYYY')"));
    Titulo(5103, "CODIGO_EMPRESA, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA",
           comum + QStringLiteral("2, 2, 525"));
    Titulo(5104, "CODIGO_EMPRESA, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA",
           comum + QStringLiteral("1, 2, 0"));
    struct Caso {
        int chave;
        double convertido, totalConvertido;
    };
    const Caso casos[] = {
        {5101, 630, 630},      // open: 525 at 6.30 instead of the due date's 5.25
        {5102, 525, 525},      // settled on a day still quoted 5.25
        {5103, 525, 100},      // its own index: the issue date's quotation, the total its value
        {5104, 100, 100},      // no profit-and-loss value: a national title
    };
    for (const Caso& c : casos) {
        dados->Abre(0, c.chave, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
        ASSERT_FALSE(q().IsEmpty()) << c.chave;
        EXPECT_NEAR(q().FieldValues("VALOR_CONVERTIDO").AsFloat(), c.convertido, 1e-6) << c.chave;
        EXPECT_NEAR(q().FieldValues("VALOR_TOTAL_CONVERTIDO").AsFloat(), c.totalConvertido, 1e-6) << c.chave;
    }
}

// The editor's "Lucros e Perdas": the stored title's open value at the chosen index's
// quotation of its due date.
TEST_F(TituloRegras, TheProfitAndLossValueIsTheOpenValueAtTheDueDatesQuotation)
{
    Titulo(5105, "CODIGO_EMPRESA, VALOR, VALOR_PAGO, DATA_VENCIMENTO", "1, 100, 20, TO_DATE('01/06/2019', 'DD/MM/YYYY')");
    EXPECT_EQ(ValorLucroPerda(5105, 2), std::optional<double>(420));
    EXPECT_EQ(ValorLucroPerda(5105, 9), std::optional<double>(0));    // an index never quoted
    EXPECT_EQ(ValorLucroPerda(5199, 2), std::nullopt);                // a title not stored
    EXPECT_EQ(ValorLucroPerda(Variant(), 2), std::nullopt);
}

QString probe(const QString& arquivo, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral(TORKA_DB_PROBE), {arquivo, sql});
    if (!p.waitForFinished(60000))
        return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
}

TEST_F(TituloRegras, ATitleCreatedEditedAndDeletedIsSeenByASecondProcess)
{
    NovoTituloValido();
    ASSERT_EQ(Grava(), QString());
    const int chave = q().FieldValues("CHAVE").AsInteger();
    const QString leitura = QStringLiteral("SELECT NUMERO_TITULO || ' ' || VALOR FROM TORKA_FIN.TITULO_RECEBER "
                                           "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave);
    EXPECT_EQ(probe(arquivo, leitura), QStringLiteral("NF-900 1500,75"));

    // Reopened from the file, found by its key, edited.
    dados.reset();
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    dados = std::make_unique<TituloReceberDados>();
    dados->MostraRecusa = [this](const ETituloRecusado& r) { recusas.push_back({r.Message(), r.Tipo}); };
    dados->Abre(0, chave, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"));
    ASSERT_EQ(q().RecordCount(), 1);
    EXPECT_EQ(dados->OperadorUsado, QStringLiteral("="));
    q().Edit();
    poe("NUMERO_TITULO", QStringLiteral("NF-901"));
    poe("VALOR", 2000);
    EXPECT_EQ(Grava(), QString());
    EXPECT_EQ(probe(arquivo, leitura), QStringLiteral("NF-901 2000"));

    dados->Exclui();
    EXPECT_EQ(probe(arquivo, QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave)),
              QStringLiteral("0"));
}

// Bradesco collects through Itaú here: a Bradesco title on account 11 is stored on Itaú's
// account 5, keeping the chosen account in the correspondent fields, and a second process
// reads it so. Saving again unchanged checks nothing again; without a correspondent account
// the title keeps its own.
TEST_F(TituloRegras, ACorrespondentBanksTitleMovesToTheCorrespondentAccount)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.BANCO SET BANCO_CORRESPONDENTE = 1 WHERE CODIGO_BANCO = 237"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, "
                           "NUMERO_CONTA, NOME_CONTA, ATIVA, SEQ_CONTA_CORRESPONDENTE) "
                           "VALUES (11, 1, 237, '40400', 'BRADESCO VIA ITAU', 'S', 5)"));
    NovoTituloValido();
    poe("CODIGO_BANCO", 237);
    poe("NUMERO_CONTA", QStringLiteral("40400"));
    poe("SEQUENCIAL_CONTA_CORRENTE", 11);
    ASSERT_EQ(Grava(), QString());
    const int chave = q().FieldValues("CHAVE").AsInteger();
    const auto texto = [&](const char* campo) { return q().FieldValues(QString::fromUtf8(campo)).AsString(); };
    EXPECT_EQ(texto("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("5"));
    EXPECT_EQ(texto("CODIGO_BANCO"), QStringLiteral("341"));
    EXPECT_EQ(texto("NUMERO_CONTA"), QStringLiteral("12345"));
    EXPECT_EQ(texto("NOME_CONTA_CORRENTE"), QStringLiteral("ITAU COBRANCA"));
    EXPECT_EQ(texto("NOME_BANCO"), QStringLiteral("ITAU UNIBANCO"));
    EXPECT_EQ(texto("SEQ_CONTA_CORRESPONDENTE"), QStringLiteral("11"));
    EXPECT_EQ(texto("BANCO_CORRESPONDENTE"), QStringLiteral("237"));
    EXPECT_EQ(texto("NUMERO_CONTA_CORRES"), QStringLiteral("40400"));
    EXPECT_EQ(texto("NOME_CONTA_CORRES"), QStringLiteral("BRADESCO VIA ITAU"));
    EXPECT_EQ(texto("NOME_BANCO_CORRESPONDENTE"), QStringLiteral("BRADESCO"));
    EXPECT_EQ(probe(arquivo, QStringLiteral("SELECT CODIGO_BANCO || '/' || SEQUENCIAL_CONTA_CORRENTE || '/' || BANCO_CORRESPONDENTE "
                                            "|| '/' || SEQ_CONTA_CORRESPONDENTE FROM TORKA_FIN.TITULO_RECEBER "
                                            "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave)),
              QStringLiteral("341/5/237/11"));

    // Unchanged, the next save does not move or clear anything.
    q().Edit();
    poe("VALOR", 1600);
    ASSERT_EQ(Grava(), QString());
    EXPECT_EQ(texto("SEQ_CONTA_CORRESPONDENTE"), QStringLiteral("11"));
    EXPECT_EQ(texto("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("5"));

    // A correspondent bank's account without a correspondent account stays where it is.
    Executa(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET SEQ_CONTA_CORRESPONDENTE = NULL WHERE SEQUENCIAL_CONTA_CORRENTE = 7"));
    NovoTituloValido();
    poe("CODIGO_BANCO", 237);
    poe("SEQUENCIAL_CONTA_CORRENTE", 7);
    ASSERT_EQ(Grava(), QString());
    EXPECT_EQ(texto("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("7"));
    EXPECT_EQ(texto("CODIGO_BANCO"), QStringLiteral("237"));
    EXPECT_TRUE(q().FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).IsNull());
}

} // namespace
} // namespace torka::receivables::testing
