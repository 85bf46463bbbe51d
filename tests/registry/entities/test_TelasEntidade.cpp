// The entity screens headless: the editor shown modally, its save refused with the check's
// message and the row kept, saved and closed with OK (a second process sees it) or left with
// "&Sair" (nothing stays); the list's search with a quote in the typed value.
#include "EntidadeFixture.h"

#include "registry/entities/U_Entidade2.h"
#include "registry/entities/U_Pesquisa_Entidade2.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "core/forms/U_Login_Confirmacao.h"
#include "platform/ui/DBGrid.h"
#include "registry/entities/U_Historico_Entidade.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QValidator>

#include "platform/db/Params.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/values/Exceptions.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

namespace torka::registry::testing {
namespace {

// Types into the row the editor's controls are bound to, by the control's name.
void Digita(ui::Form& f, const char* edicao, const QString& texto)
{
    auto* e = f.findChild<ui::DBEdit*>(QLatin1String(edicao));
    ASSERT_NE(e, nullptr) << edicao;
    auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
    if (tela.qryEntidade.State() == db::DataSetState::Browse)
        tela.qryEntidade.Edit();
    tela.qryEntidade.FieldByName(e->property("dataField").toString()).SetValue(Variant(texto));
}

TEST_F(EntidadeTest, EditorRecusaComAMensagemGravaEFechaComOk)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    EXPECT_TRUE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbCliente"))->isChecked());
    EXPECT_FALSE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbTransportadora"))->isChecked());
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        tela.qryEntidade.Edit();
        Digita(f, "dbeFone", QStringLiteral("11111111"));
        tela.B_Grava->Click();
        EXPECT_TRUE(f.isVisible());
        Digita(f, "dbeFone", QStringLiteral("1132105000"));
        Digita(f, "dbeNome", QStringLiteral("ACOUGUE BOM CORTE S/A"));
        tela.B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Número de Telefone Inválido!"));
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT E.NOME || '|' || E.FONE || '|' || C.RAZAO_SOCIAL FROM TORKA_VEN.ENTIDADE E JOIN "
                                   "TORKA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.ID_ENTIDADE = 500")),
              QStringLiteral("ACOUGUE BOM CORTE S/A|1132105000|ACOUGUE BOM CORTE S/A"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

TEST_F(EntidadeTest, EditorRecusaDuplicadoECepEDeixaNadaAoSair)
{
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, ATIVA) VALUES (501, 501, "
        "'OUTRA LTDA', 'J', '12.ABC.345/01DE-35', 1)"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        tela.qryEntidade.Edit();
        // The document unchanged passes the duplicate check; another entity's is refused.
        Digita(f, "dbeCEP", QStringLiteral("99999-999"));
        tela.B_Grava->Click();
        Digita(f, "dbeCEP", QStringLiteral("01310-100"));
        Digita(f, "dbeCPF_CNPJ", QStringLiteral("12.ABC.345/01DE-35"));
        tela.B_Grava->Click();
        Digita(f, "dbeNome", QStringLiteral("NOME ABANDONADO"));
        Digita(f, "dbeCPF_CNPJ", QStringLiteral("11.222.333/0001-81"));
        EXPECT_TRUE(tela.B_Grava->isEnabled()) << "while the entity is being edited";
        // Leaving asks; No leaves nothing behind.
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        tela.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("CEP não encontrado!"));
    dialogs.ExpectMessage(QStringLiteral("A entidade \"OUTRA LTDA\" (código 501) já possui o CPF/CNPJ \"12.ABC.345/01DE-35\"."));
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrCancel);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")),
              QStringLiteral("ACOUGUE BOM CORTE LTDA"));
}

// Leaving an edited entity and answering Yes saves it as OK does; the save button follows the
// editing.
TEST_F(EntidadeTest, SairPerguntaESimGravaComoOOk)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        EXPECT_FALSE(tela.B_Grava->isEnabled()) << "nothing being edited";
        Digita(f, "dbeFantasia", QStringLiteral("BOM CORTE"));
        EXPECT_TRUE(tela.B_Grava->isEnabled());
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrYes);
        tela.B_Sair->Click();
    });
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(Probe(QStringLiteral("SELECT FANTASIA FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")), QStringLiteral("BOM CORTE"));
}

TEST_F(EntidadeTest, NovaEntidadeComPapelFechaComOkEOSegundoProcessoAVe)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(0, true);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        for (const auto& [edicao, texto] : {std::pair{"dbeNome", "FRIGORIFICO NOVO LTDA"}, {"dbeCPF_CNPJ", "12.ABC.345/01DE-35"},
                                            {"dbeRG_IE", "ISENTO"}, {"dbeCEP", "01310-100"}, {"dbeEndereco", "AV PAULISTA"},
                                            {"dbeNumero", "10"}, {"dbeBairro", "BELA VISTA"}, {"dbeCidade", "SAO PAULO"},
                                            {"dbeUF", "SP"}})
            Digita(f, edicao, QString::fromUtf8(texto));
        // Opening a role editor applies the entity first; the role editor writes its row and
        // link, and on its return the editor commits and goes on in a new transaction.
        tela.cadastro.Aplica();
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (:ID, :ID)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(tela.cadastro.IdEntidade());
        q.ExecSQL();
        tela.cadastro.GravaRelacionamento(Papel::Cliente);
        EXPECT_TRUE(tela.PapelEditado());
        EXPECT_TRUE(tela.findChild<ui::CheckBox*>(QStringLiteral("cbCliente"))->isChecked());
        Digita(f, "dbeFantasia", QStringLiteral("NOVO"));
        tela.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QStringLiteral("SELECT E.NOME || '|' || E.FANTASIA || '|' || C.CGC FROM TORKA_VEN.ENTIDADE E JOIN "
                                   "TORKA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.ID_ENTIDADE >= 1000")),
              QStringLiteral("FRIGORIFICO NOVO LTDA|NOVO|12.ABC.345/01DE-35"));
}

// The second login of the activation, as user with password.
void Confirma(ui::ScriptedDialogs& dialogs, const char* usuario, const char* senha)
{
    dialogs.ExpectModal(QStringLiteral("F_Login_Confirmacao"), [=](ui::Form& f) {
        auto& login = static_cast<forms::TF_Login_Confirmacao&>(f);
        login.Usuario->SetText(QLatin1String(usuario));
        login.Senha->SetText(QLatin1String(senha));
        login.findChild<QAbstractButton*>(QStringLiteral("B_OK"))->click();
    });
}

TEST_F(EntidadeTest, InativacaoSobOsDireitosDeQuemDigitouASenha)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        EXPECT_EQ(tela.B_Bloquear->text(), QStringLiteral("&Inativar"));
        // JOAO, who is connected, has no right; MARIA's password lets it through.
        Confirma(dialogs, "JOAO", "Segredo1");
        dialogs.ExpectMessage(QStringLiteral("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! "));
        tela.B_Bloquear->Click();
        Confirma(dialogs, "MARIA", "Outra2");
        dialogs.ExpectMessage(QStringLiteral("Entidade Inativada com Sucesso!"));
        tela.B_Bloquear->Click();
        EXPECT_EQ(tela.B_Bloquear->text(), QStringLiteral("&Ativar"));
        EXPECT_TRUE(tela.PnlEntidadeBloqueada->isVisibleTo(&tela));
        EXPECT_FALSE(tela.B_Grava->isEnabled());
        EXPECT_TRUE(tela.B_Sair->isEnabled());
        EXPECT_TRUE(tela.B_Historico->isEnabled());
        EXPECT_TRUE(tela.B_Bloquear->isEnabled());
        tela.B_Sair->Click();
    });
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrCancel);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    // Committed at once, so leaving without OK keeps it; both users are recorded.
    EXPECT_EQ(Probe(QStringLiteral("SELECT ATIVA, USUARIO_BLOQUEIO_DESBLOQUEIO, USUARIO_CONEXAO_BLOQUEIO, "
                                   "NVL2(DATA_BLOQUEIO_DESBLOQUEIO, 'com data', 'sem data') FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")),
              QStringLiteral("0\tMARIA\tJOAO\tcom data"));
}

TEST_F(EntidadeTest, HistoricoDaEntidadePorTabelaEDia)
{
    const auto log = [this](const char* quando, const char* tabela, const char* chave, const char* campo) {
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA.PARAMETRO_LOG (DATA_ALTERACAO, USUARIO, NOME_TABELA, CHAVE_TABELA, "
                                       "NOME_CAMPO, VALOR_ANTERIOR, VALOR_ATUAL) VALUES (TO_DATE('%1', 'DD/MM/YYYY HH24:MI'), "
                                       "'JOAO', '%2', '%3', '%4', 'A', 'B')")
                            .arg(QLatin1String(quando), QLatin1String(tabela), QLatin1String(chave), QLatin1String(campo)));
    };
    log("10/03/2026 08:00", "TORKA_VEN.ENTIDADE", "500", "NOME");
    log("10/03/2026 23:59", "TORKA_MAT.FORNECEDOR", "500", "FONE");
    log("11/03/2026 09:00", "TORKA_FIN.CLIENTE", "500", "CGC");
    log("10/03/2026 10:00", "TORKA_VEN.ENTIDADE", "777", "NOME");  // another entity
    log("09/03/2026 10:00", "TORKA_FIN.CLIENTE", "500", "UF");     // before the range
    TF_Historico_Entidade* historico = nullptr;
    ui::CreateForm(historico);
    historico->Prepara(500);
    EXPECT_FALSE(historico->MainTable.Active());
    const auto lista = [&](const char* de, const char* ate, int tabela) {
        historico->dtAlteracaoInicial->SetText(QLatin1String(de));
        historico->dtAlteracaoFinal->SetText(QLatin1String(ate));
        historico->cboTabela->setCurrentIndex(tabela);
        historico->b_executa->Click();
        QStringList linhas;
        if (historico->MainTable.Active())
            for (historico->MainTable.First(); !historico->MainTable.Eof(); historico->MainTable.Next())
                linhas << historico->MainTable.FieldByName(QStringLiteral("NOME_TABELA")).AsString() + u' ' +
                              historico->MainTable.FieldByName(QStringLiteral("VALORES")).AsString();
        return linhas.join(u'\n');
    };
    EXPECT_EQ(lista("10/03/2026", "11/03/2026", 0),
              QStringLiteral("TORKA_FIN.CLIENTE Campo: CGC Valor Anterior: A Valor Atual: B\n"
                             "TORKA_MAT.FORNECEDOR Campo: FONE Valor Anterior: A Valor Atual: B\n"
                             "TORKA_VEN.ENTIDADE Campo: NOME Valor Anterior: A Valor Atual: B"));
    EXPECT_EQ(lista("10/03/2026", "10/03/2026", historico->cboTabela->findText(QStringLiteral("TORKA_MAT.FORNECEDOR"))),
              QStringLiteral("TORKA_MAT.FORNECEDOR Campo: FONE Valor Anterior: A Valor Atual: B"));
    dialogs.ExpectMessage(QStringLiteral("A data inicial não pode ser maior que a data final."));
    lista("11/03/2026", "10/03/2026", 0);
    dialogs.ExpectMessage(QStringLiteral("Informe uma data inicial e final."));
    lista("  /  /    ", "10/03/2026", 0);
    ui::FreeAndNil(historico);
}

// The names the list shows, in its order.
QStringList Nomes(TF_Entidade2& lista)
{
    QStringList nomes;
    for (lista.qryEntidades.First(); !lista.qryEntidades.Eof(); lista.qryEntidades.Next())
        nomes << lista.qryEntidades.FieldByName(QStringLiteral("NOME")).AsString();
    return nomes;
}

void Pesquisa(TF_Entidade2& lista, int campo, int operador, const QString& texto, int caixa = 0)
{
    lista.ComboBox1->setCurrentIndex(campo);
    lista.ComboBox2->setCurrentIndex(operador);
    lista.rgCaixa->SetItemIndex(caixa);
    lista.Word_Search->SetText(texto);
    lista.B_Pesquisa->Click();
}

class ListaEntidadeTest : public EntidadeTest {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        // 501 has no role (listed whatever is ticked), 502 is an inactive carrier, 503 a supplier.
        for (const char* sql :
             {"INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (501, 501, 'D''ALMEIDA CARNES', 1)",
              "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (502, 502, 'TRANSPORTES PARADOS', 0)",
              "INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (902, 502, 14)",
              "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (503, 503, 'BETA INSUMOS', 1)",
              "INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (903, 503, 13)"})
            ExecutaComoDono(QString::fromUtf8(sql));
        ui::CreateForm(F_Entidade2);
        F_Entidade2->FormShow(F_Entidade2);
    }
    void TearDown() override
    {
        ui::FreeAndNil(F_Entidade2);
        EntidadeTest::TearDown();
    }
};

TEST_F(ListaEntidadeTest, ImprimeAListagemDaGrade)
{
    QStringList titulos;
    auto anterior = report::SetPreviewHandler([&](report::Report& r) {
        titulos << r.FindItem<report::Label>("QRLabel1")->Caption;
    });
    // The list's columns beyond the page's width are told, not printed.
    dialogs.ExpectMessage(std::nullopt);
    F_Entidade2->B_Imprime->Click();
    report::SetPreviewHandler(anterior);
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Listagem Entidade")});
}

TEST_F(ListaEntidadeTest, PesquisaComAspasNaoAchaOQueNaoDeve)
{
    struct Caso {
        int operador;
        const char* texto;
        int caixa;
        const char* nomes;
    };
    const Caso casos[] = {
        {0, "' OR '1'='1", 0, ""},
        {0, "%' OR NOME LIKE '%", 0, ""},
        {0, "D'ALMEIDA", 0, "D'ALMEIDA CARNES"},
        // Typed in small letters, upper-cased by the default case choice; blanks trimmed.
        {1, "  d'alm ", 0, "D'ALMEIDA CARNES"},
        {1, "d'alm", 2, ""},
        {2, "LTDA", 0, "ACOUGUE BOM CORTE LTDA"},
        {3, "BETA INSUMOS", 0, "BETA INSUMOS"},
    };
    for (const Caso& c : casos) {
        Pesquisa(*F_Entidade2, 1, c.operador, QString::fromUtf8(c.texto), c.caixa);
        EXPECT_EQ(Nomes(*F_Entidade2).join(u','), QString::fromUtf8(c.nomes)) << c.texto;
    }
    // By key, as the purchase approval finds its supplier's entity.
    Pesquisa(*F_Entidade2, 19, 3, QStringLiteral("500"));
    EXPECT_EQ(Nomes(*F_Entidade2), QStringList{QStringLiteral("ACOUGUE BOM CORTE LTDA")});
}

// A search by the start of a name or a document: what starts so, up to a wildcard the user
// typed, and nothing just past it; the order by a column title keeps the search.
TEST_F(ListaEntidadeTest, PesquisaPeloInicioDoNomeEDoDocumento)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, ATIVA) "
                                   "VALUES (504, 504, 'BEU CEREAIS', '11.222.334/0001-10', 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) "
                                   "VALUES (505, 505, 'BETA', 1)"));
    struct Caso {
        int campo;
        const char* texto;
        const char* nomes;
    };
    const Caso casos[] = {
        {1, "BET", "BETA INSUMOS,BETA"},
        {1, "BETA INSUMOS", "BETA INSUMOS"},
        {1, "BETA INSUMOSX", ""},
        {1, "BEU", "BEU CEREAIS"},
        {1, "B_TA", "BETA INSUMOS,BETA"},
        {1, "%CEREAIS", "BEU CEREAIS"},
        {1, "beta i", "BETA INSUMOS"},
        {13, "11.222.33", "ACOUGUE BOM CORTE LTDA,BEU CEREAIS"},
        {13, "11.222.333", "ACOUGUE BOM CORTE LTDA"},
    };
    for (const Caso& c : casos) {
        Pesquisa(*F_Entidade2, c.campo, 1, QString::fromUtf8(c.texto));
        QStringList nomes = Nomes(*F_Entidade2);
        nomes.sort();
        QStringList esperados = QString::fromUtf8(c.nomes).split(u',', Qt::SkipEmptyParts);
        esperados.sort();
        EXPECT_EQ(nomes, esperados) << c.texto;
    }
    Pesquisa(*F_Entidade2, 1, 1, QStringLiteral("BET"));
    int colunaNome = -1;
    for (int i = 0; i < F_Entidade2->ListaEntidades->ColumnCount(); ++i)
        if (F_Entidade2->ListaEntidades->Column(i).FieldName.compare(QLatin1String("NOME"), Qt::CaseInsensitive) == 0)
            colunaNome = i;
    ASSERT_GE(colunaNome, 0);
    F_Entidade2->Ordena(colunaNome);
    EXPECT_EQ(Nomes(*F_Entidade2), (QStringList{QStringLiteral("BETA"), QStringLiteral("BETA INSUMOS")}));
}

TEST_F(ListaEntidadeTest, FiltrosDePapelESituacaoEOrdem)
{
    const auto ordenados = [](QStringList l) { l.sort(); return l.join(u','); };
    EXPECT_EQ(ordenados(Nomes(*F_Entidade2)), QStringLiteral("ACOUGUE BOM CORTE LTDA,BETA INSUMOS,D'ALMEIDA CARNES"));
    // Suppliers only: the entity without any role is still listed.
    F_Entidade2->CaixaPapel(Papel::Fornecedor)->SetChecked(true);
    F_Entidade2->Atualiza();
    EXPECT_FALSE(F_Entidade2->ckTodas->Checked());
    EXPECT_EQ(ordenados(Nomes(*F_Entidade2)), QStringLiteral("ACOUGUE BOM CORTE LTDA,BETA INSUMOS,D'ALMEIDA CARNES"));
    F_Entidade2->CaixaPapel(Papel::Fornecedor)->SetChecked(false);
    F_Entidade2->CaixaPapel(Papel::Transportadora)->SetChecked(true);
    F_Entidade2->Atualiza();
    EXPECT_EQ(Nomes(*F_Entidade2), QStringList{QStringLiteral("D'ALMEIDA CARNES")});
    F_Entidade2->cxRGAtivas->SetItemIndex(1);
    F_Entidade2->Atualiza();
    EXPECT_EQ(Nomes(*F_Entidade2), QStringList{QStringLiteral("TRANSPORTES PARADOS")});
    // Unticking the last box ticks "Todas"; an active entity is not found among the inactive.
    F_Entidade2->CaixaPapel(Papel::Transportadora)->SetChecked(false);
    F_Entidade2->Atualiza();
    EXPECT_TRUE(F_Entidade2->ckTodas->Checked());
    Pesquisa(*F_Entidade2, 19, 3, QStringLiteral("500"));
    EXPECT_TRUE(Nomes(*F_Entidade2).isEmpty());
    // Ordering keeps the search condition.
    F_Entidade2->cxRGAtivas->SetItemIndex(0);
    Pesquisa(*F_Entidade2, 1, 0, QStringLiteral("A"));
    int coluna = -1;
    for (int i = 0; i < F_Entidade2->ListaEntidades->ColumnCount(); ++i)
        if (F_Entidade2->ListaEntidades->Column(i).FieldName.compare(QStringLiteral("NOME"), Qt::CaseInsensitive) == 0)
            coluna = i;
    ASSERT_GE(coluna, 0);
    F_Entidade2->Ordena(coluna);
    EXPECT_EQ(Nomes(*F_Entidade2).join(u','), QStringLiteral("ACOUGUE BOM CORTE LTDA,BETA INSUMOS,D'ALMEIDA CARNES"));
    Pesquisa(*F_Entidade2, 1, 0, QStringLiteral("BETA"));
    F_Entidade2->Ordena(coluna);
    EXPECT_EQ(Nomes(*F_Entidade2), QStringList{QStringLiteral("BETA INSUMOS")});
}

// The hidden "Pes&quisa" shows the role-filter dialog over the list without a modal loop, all
// nine roles ticked; its OK lists the ticked roles' entities (an entity without any role always),
// keeps the list's active choice and its own boxes, and closes the dialog.
TEST_F(ListaEntidadeTest, DialogoDePapeisFiltraAListaSemMexerNasCaixasDela)
{
    const auto ordenados = [](QStringList l) { l.sort(); return l.join(u','); };
    ui::SpeedButton* botao = F_Entidade2->B_PesquisaPapeis;
    EXPECT_FALSE(botao->isVisibleTo(F_Entidade2));
    EXPECT_EQ(botao->text(), QStringLiteral("Pes&quisa"));
    botao->Click();
    TF_Pesquisa_Entidade2* dialogo = F_Entidade2->F_Pesquisa_Entidade2;
    ASSERT_NE(dialogo, nullptr);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(dialogo->isModal());
    EXPECT_EQ(dialogo->Caption(), QStringLiteral("Pesquisa Entidade"));
    EXPECT_TRUE(dialogo->windowFlags() & Qt::WindowStaysOnTopHint);
    const std::pair<Papel, const char*> caixas[] = {
        {Papel::Assessor, "Assessor Pecuário"}, {Papel::Cliente, "Cliente"},
        {Papel::Fornecedor, "Fornecedor"},      {Papel::Pecuarista, "Pecuarista"},
        {Papel::Representante, "Representante"}, {Papel::Transportadora, "Transportadora"},
        {Papel::Funcionario, "Funcionário"},    {Papel::Cooperado, "Cooperado"},
        {Papel::Terceiro, "Terceiro"}};
    for (const auto& [papel, texto] : caixas) {
        ui::CheckBox* caixa = dialogo->CaixaPapel(papel);
        ASSERT_NE(caixa, nullptr) << texto;
        EXPECT_EQ(caixa->text(), QString::fromUtf8(texto));
        EXPECT_TRUE(caixa->Checked()) << texto;
    }
    const struct {
        std::vector<Papel> marcados;
        int ativas;  // the list's choice: 0 "Ativas", 1 "Inativas"
        const char* nomes;
    } casos[] = {
        {{Papel::Transportadora}, 0, "D'ALMEIDA CARNES"},
        {{Papel::Transportadora}, 1, "TRANSPORTES PARADOS"},
        {{Papel::Fornecedor}, 0, "ACOUGUE BOM CORTE LTDA,BETA INSUMOS,D'ALMEIDA CARNES"},
        {{}, 0, "D'ALMEIDA CARNES"},
    };
    for (const auto& c : casos) {
        F_Entidade2->cxRGAtivas->SetItemIndex(c.ativas);
        F_Entidade2->Atualiza();
        botao->Click();
        for (const auto& [papel, texto] : caixas)
            dialogo->CaixaPapel(papel)->SetChecked(std::find(c.marcados.begin(), c.marcados.end(), papel) != c.marcados.end());
        dialogo->B_OK->Click();
        EXPECT_EQ(ordenados(Nomes(*F_Entidade2)), QString::fromUtf8(c.nomes)) << c.nomes;
        EXPECT_FALSE(dialogo->isVisible());
        EXPECT_TRUE(F_Entidade2->ckTodas->Checked()) << "the list's own boxes stay";
    }
}

TEST_F(ListaEntidadeTest, ExcluiSoAEntidadeSemPapel)
{
    Pesquisa(*F_Entidade2, 19, 3, QStringLiteral("503"));
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir a entidade \"BETA INSUMOS\" (código 503)?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral(
        "A entidade \"BETA INSUMOS\" não pode ser excluída porque está relacionada a outras informações no sistema."));
    F_Entidade2->B_Exclui->Click();
    Pesquisa(*F_Entidade2, 19, 3, QStringLiteral("501"));
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir a entidade \"D'ALMEIDA CARNES\" (código 501)?"), ui::mrNo);
    F_Entidade2->B_Exclui->Click();
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir a entidade \"D'ALMEIDA CARNES\" (código 501)?"), ui::mrYes);
    F_Entidade2->B_Exclui->Click();
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_ENTIDADE FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE IN (501, 503) ORDER BY 1")),
              QStringLiteral("503"));
}

// A taxpayer service that notes whether the waiting panel is in front while it is asked, and
// fails when told to.
class SefazQueObservaOPainel final : public TF_SEFAZ {
public:
    int ConsultaNovoCNPJ(const QString&, double) override { return 2; }
    int ConsultaCNPJ(const QString&, const QString&, double) override
    {
        auto* painel = F_Entidade2_Detalhe->findChild<QWidget*>(QStringLiteral("PnlSefaz"));
        painelVisivel = painel && painel->isVisible();
        if (painel)
            legenda = static_cast<ui::Panel*>(painel)->Caption();
        if (falha)
            throw torka::Exception(QStringLiteral("Tempo esgotado na consulta"));
        return 2;
    }
    bool falha = false;
    bool painelVisivel = false;
    QString legenda;
};

TEST_F(EntidadeTest, ConsultaNaSefazMostraOPainelDeEsperaEOTiraMesmoNaFalha)
{
    for (const bool falha : {false, true}) {
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        auto sefaz = std::make_unique<SefazQueObservaOPainel>();
        SefazQueObservaOPainel& observa = *sefaz;
        observa.falha = falha;
        F_Entidade2_Detalhe->sefaz = std::move(sefaz);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
            auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
            // As the button's click reaches it from the event loop: an error goes to the handler.
            ui::Guard(tela.SpeedButton1, [&] { tela.SpeedButton1->Click(); });
            EXPECT_TRUE(observa.painelVisivel) << falha;
            EXPECT_EQ(observa.legenda, QStringLiteral("Realizando consulta na SEFAZ, por favor aguarde!"));
            EXPECT_FALSE(tela.PnlSefaz->isVisible()) << falha;
            EXPECT_EQ(TakeHandlerErrors(), falha ? QStringList{QStringLiteral("Tempo esgotado na consulta")} : QStringList{});
            tela.B_Sair->Click();
        });
        if (!falha)
            dialogs.ExpectMessage(QStringLiteral("A consulta não retonou os dados, favor inserir manualmente!"));
        F_Entidade2_Detalhe->ShowModal();
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
}

TEST_F(ListaEntidadeTest, PapelSemUsoPerdeACaixaEAsCaixasMarcadasVoltamNaProximaVisita)
{
    const int xPecuarista = F_Entidade2->CaixaPapel(Papel::Pecuarista)->x();
    ui::FreeAndNil(F_Entidade2);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.TIPO_ENTIDADE SET ATIVADO = 0 WHERE CODIGO_TIPO_ENTIDADE = 5"));
    ui::CreateForm(F_Entidade2);
    F_Entidade2->FormShow(F_Entidade2);
    EXPECT_TRUE(F_Entidade2->CaixaPapel(Papel::Pecuarista)->isHidden());
    EXPECT_FALSE(F_Entidade2->CaixaPapel(Papel::Representante)->isHidden());
    EXPECT_EQ(F_Entidade2->CaixaPapel(Papel::Representante)->x(), xPecuarista) << "the next box takes its place";
    F_Entidade2->CaixaPapel(Papel::Fornecedor)->SetChecked(true);
    F_Entidade2->Atualiza();
    ui::FreeAndNil(F_Entidade2);
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA.PREFERENCIA_USUARIO")), QStringLiteral("1"));

    // The next visit starts with the supplier box ticked and the list filtered by it.
    ui::CreateForm(F_Entidade2);
    F_Entidade2->FormShow(F_Entidade2);
    EXPECT_TRUE(F_Entidade2->CaixaPapel(Papel::Fornecedor)->Checked());
    EXPECT_FALSE(F_Entidade2->CaixaPapel(Papel::Cliente)->Checked());
    EXPECT_FALSE(F_Entidade2->ckTodas->Checked());
}

} // namespace
} // namespace torka::registry::testing

namespace torka::registry::testing {
namespace {

// The document's exit: another entity of the same legal form with the same document (typed
// through any mask; the alphanumeric CNPJ's letters count) is refused by its active state; a
// person only together with his registration.
TEST_F(EntidadeTest, SaidaDoDocumentoRecusaOMesmoDocumentoDeOutraEntidade)
{
    for (const char* valores : {"501, 501, 'OUTRA LTDA', 'J', '12ABC34501DE35', 'ISENTO', 0",
                                "503, 503, 'PESSOA', 'F', '529.982.247-25', '12.345-6', 1"})
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, "
                                       "RG_INSCRICAO, ATIVA) VALUES (%1)")
                            .arg(QLatin1String(valores)));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    auto& q = F_Entidade2_Detalhe->qryEntidade;
    const auto sai = [&](const char* tipo, const char* documento, const char* rg) {
        q.Edit();
        q.FieldByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(QLatin1String(tipo));
        q.FieldByName(QStringLiteral("CPF_CNPJ")).SetAsString(QLatin1String(documento));
        q.FieldByName(QStringLiteral("RG_INSCRICAO")).SetAsString(QLatin1String(rg));
        try {
            F_Entidade2_Detalhe->DocumentoExit();
        } catch (const EAbort&) {
            return false;
        }
        return true;
    };
    dialogs.ExpectMessage(QStringLiteral("Este CNPJ já está cadastrado e a Entidade encontra-se Inativa, por favor verifique!"));
    EXPECT_FALSE(sai("J", "12.ABC.345/01DE-35", "ISENTO"));
    EXPECT_TRUE(sai("J", "12.ABD.345/01DE-50", "ISENTO")) << "another letter is another CNPJ";
    dialogs.ExpectMessage(QStringLiteral("Este CPF com a Inscrição Estadual \"123456\" já existe!"));
    EXPECT_FALSE(sai("F", "52998224725", "123456"));
    EXPECT_TRUE(sai("F", "52998224725", "654321")) << "the same CPF with another registration";
    dialogs.ExpectMessage(QStringLiteral("CPF inválido !"));
    EXPECT_FALSE(sai("F", "111.111.111-11", "1"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// A vehicle owner who is a person with an employee row, becoming an outside worker, is refused
// without his birth date; the credit analysis's view leaves only "&Sair".
TEST_F(EntidadeTest, DonoDeVeiculoPedeNascimentoEAnaliseDeCreditoSoSai)
{
    for (const char* sql :
         {"UPDATE TORKA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F', CPF_CNPJ = '529.982.247-25', NUMERO_RG = '123' WHERE ID_ENTIDADE = 500",
          "INSERT INTO TORKA_FRO.PROPRIETARIO (ID_PROPRIETARIO, CPF_CNPJ, NOME) VALUES (1, '52998224725', 'DONO')",
          "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO) VALUES (77, 'DONO', 500, 'PR')"})
        ExecutaComoDono(QString::fromUtf8(sql));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    auto& q = F_Entidade2_Detalhe->qryEntidade;
    q.Edit();
    q.FieldByName(QStringLiteral("FANTASIA")).SetAsString(QStringLiteral("DONO"));
    auto* terceiro = F_Entidade2_Detalhe->findChild<QRadioButton*>(QStringLiteral("rbTerceiro"));
    terceiro->setEnabled(true);
    terceiro->setChecked(true);
    dialogs.ExpectMessage(QStringLiteral("É Necessário Informar a Data de Nascimento! "));
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_EQ(q.State(), db::DataSetState::Edit) << "refused before the role editor";
    q.FieldByName(QStringLiteral("DATA_NASCIMENTO")).SetValue(Variant(DateTime::fromQDate(QDate(1970, 5, 4))));
    // Applied; an active employee is not made an outside worker.
    dialogs.ExpectMessage(QStringLiteral("A Entidade 500 já está cadastrada como \"Funcionário\"!"));
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_EQ(q.State(), db::DataSetState::Browse) << "applied";
    ui::FreeAndNil(F_Entidade2_Detalhe);

    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    F_Entidade2_Detalhe->FlagAnaliseCreditoDetalhes = true;
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Detalhe&>(f);
        for (QWidget* w : {static_cast<QWidget*>(tela.B_Grava), static_cast<QWidget*>(tela.B_Novo),
                           static_cast<QWidget*>(tela.B_Historico), static_cast<QWidget*>(tela.B_Bloquear)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(tela.dbeCPF_CNPJ->isReadOnly());
        EXPECT_TRUE(tela.B_Sair->isEnabled());
        tela.B_Sair->Click();
    });
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrCancel);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The search of the documents registered: offered to a person (not to a company at home), the
// document chosen written into the row and checked as if typed.
TEST_F(EntidadeTest, PesquisaDeDocumentoEscreveOEscolhidoEVerificaComoDigitado)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F' WHERE ID_ENTIDADE = 500"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    QString sql;
    int coluna = 0;
    F_Entidade2_Detalhe->pesquisa = [&](const forms::PedidoPesquisa& p) {
        sql = p.SQL;
        coluna = p.ResultField;
        return Variant(QStringLiteral("529.982.247-25"));
    };
    auto* botao = F_Entidade2_Detalhe->findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaCPF_CNPJ"));
    ASSERT_TRUE(botao->isEnabled());
    botao->Click();
    EXPECT_TRUE(sql.contains(QStringLiteral("CPF_CNPJ \"CPF/CNPJ\"")));
    EXPECT_EQ(coluna, 2);
    EXPECT_EQ(F_Entidade2_Detalhe->qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString(), QStringLiteral("529.982.247-25"));
    // A wrong CPF chosen is refused as if typed.
    F_Entidade2_Detalhe->pesquisa = [](const forms::PedidoPesquisa&) { return Variant(QStringLiteral("529.982.247-26")); };
    dialogs.ExpectMessage(QStringLiteral("CPF inválido !"));
    EXPECT_THROW(botao->Click(), EAbort);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The colours of the legal form: at home city, state and country are off in the menu colour,
// abroad they are typed in white; the code once given is drawn light. An entity with related
// parties registered keeps its "Parte Relacionada" mark. The phone fields without telemarketing,
// and the registrations typed without separators.
TEST_F(EntidadeTest, CoresDaFormaJuridicaEParteRelacionadaComPartesRegistradas)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_PARTE_RELACIONADA (ID_ENTIDADE_PARTE_RELACIONADA, "
                                   "ID_ENTIDADE, ID_ENTIDADE_RELACIONADA) VALUES (1, 500, 501)"));
    ui::CreateForm(F_Entidade2_Detalhe);
    const auto edicao = [](const char* nome) { return F_Entidade2_Detalhe->findChild<ui::DBEdit*>(QLatin1String(nome)); };
    auto* parte = F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("dbcbParteRelacionada"));
    ASSERT_NE(parte, nullptr);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    EXPECT_FALSE(parte->isEnabled());
    for (const char* nome : {"dbeCidade", "dbeUF"}) {
        EXPECT_FALSE(edicao(nome)->isEnabled()) << nome;
        EXPECT_EQ(edicao(nome)->Color(), kCorMenu) << nome;
    }
    // An entity at home without a country may still choose one.
    EXPECT_TRUE(edicao("dbeCodigoPais")->isEnabled());
    EXPECT_EQ(edicao("dbeCodigoPais")->Color(), kCorJanela);
    EXPECT_EQ(edicao("dbeEntidade")->Color(), kCor3DLight);
    // Without telemarketing the three phone fields, not the grid; registrations without separators.
    EXPECT_TRUE(edicao("dbeFone")->isVisibleTo(F_Entidade2_Detalhe));
    EXPECT_FALSE(F_Entidade2_Detalhe->findChild<QWidget*>(QStringLiteral("cc"))->isVisibleTo(F_Entidade2_Detalhe));
    for (const char* texto : {"12.345", "12-3", "1,2"}) {
        QString t = QString::fromLatin1(texto);
        int pos = 0;
        EXPECT_EQ(edicao("dbeRG_IE")->validator()->validate(t, pos), QValidator::Invalid) << texto;
    }

    F_Entidade2_Detalhe->PreparaDetalhe(0, true);
    EXPECT_TRUE(parte->isEnabled()) << "a new entity has no related party yet";
    EXPECT_EQ(edicao("dbeEntidade")->Color(), kCorJanela);
    F_Entidade2_Detalhe->qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(QStringLiteral("E"));
    F_Entidade2_Detalhe->dbrgFormaJuridicaClick();
    for (const char* nome : {"dbeCidade", "dbeUF", "dbeCodigoPais"}) {
        EXPECT_TRUE(edicao(nome)->isEnabled()) << nome;
        EXPECT_EQ(edicao(nome)->Color(), kCorJanela) << nome;
    }
    EXPECT_FALSE(edicao("dbeCEP")->isEnabled());
    F_Entidade2_Detalhe->qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(QStringLiteral("J"));
    F_Entidade2_Detalhe->dbrgFormaJuridicaClick();
    EXPECT_EQ(edicao("dbeCidade")->Color(), kCorMenu) << "back at home";
    EXPECT_EQ(edicao("dbeCodigoPais")->Color(), kCorMenu) << "a new entity at home is in Brazil";
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

} // namespace
} // namespace torka::registry::testing
