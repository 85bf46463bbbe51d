// The worklist's tool-bar drill-downs on the approval fixture: each button opens its view for
// the focused row (the payable title, its occurrences, the movement, the cancellation history,
// the dates, the purchase orders), the refresh timer runs again afterwards, and opening them
// all writes nothing to the database.
#include "AprovacaoFixture.h"
#include "RecordingDialogs.h"

#include "core/FuncoesSql.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "finance/payables/approvals/U_AprovacaoTituloPagar.h"
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <map>


namespace torka::payables::testing {
namespace {

class VistasAprovacao : public AprovacaoFixture {
protected:
    void SetUp() override
    {
        ui::Application::Instance();
        AprovacaoFixture::SetUp();
        for (double company : {1.0, 2.0})
            db::oracle::grantCompany(*session, QStringLiteral("ALICE"), company);
        // The payables list shows an approver the titles of others only with this right.
        exec(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 1 WHERE USERNAME = 'ALICE'"));
        exec(QStringLiteral("INSERT INTO TORKA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'ALICE')"));
        // The payables list reads a title with its currency and local company.
        exec(QStringLiteral("INSERT INTO TORKA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"));
        exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 1, CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA"));
        previous = ui::SetDialogService(&dialogs);
        as("ALICE");
        ui::CreateForm(F_AprovacaoTituloPagar);
        tela = F_AprovacaoTituloPagar;
        tela->Show();
        tela->AdrockRadioButton1->click();
        mudancas = session->totalChanges();
    }
    void TearDown() override
    {
        ui::FreeAndNil(F_AprovacaoTituloPagar);
        ui::SetDialogService(previous);
        AprovacaoFixture::TearDown();
    }
    void foca(const char* tipo, double chave)
    {
        ASSERT_TRUE(tela->Q_Titulo.Locate(QStringLiteral("TIPO;CHAVE"), {Variant(QString::fromLatin1(tipo)), Variant(chave)}));
        tela->AplicaRegrasLinhaFocada();
    }
    QString ultimaTela() const { return dialogs.modalForms.empty() ? QString() : dialogs.modalForms.back(); }

    RecordingDialogs dialogs;
    ui::DialogService* previous = nullptr;
    TF_AprovacaoTituloPagar* tela = nullptr;
    long long mudancas = 0;
};

TEST_F(VistasAprovacao, EveryToolBarButtonOpensItsViewAndNothingIsWritten)
{
    foca("T", 30001);
    tela->SpeedButton2->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_Detalhe_Aprovacao_Titulo_Pagar"));
    tela->SpeedButton4->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_AprovacaoTituloPagarOcorrencia"));
    bool consulta = false;
    dialogs.onModal = [&](ui::Form& form) {
        if (auto* editor = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&form))
            consulta = editor->consulta && !editor->Grava1->isVisible() &&
                       editor->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsInteger() == 30001;
    };
    tela->btnDetalhes->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_Titulo_Pagar_Detalhe"));
    EXPECT_TRUE(consulta);
    EXPECT_TRUE(tela->Timer1.Enabled());
    tela->b_OrdemCompra->Click();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("Ordem de Compra indisponível ou não encontrada!"));
    EXPECT_TRUE(tela->Timer1.Enabled());

    // An occurrence: its payable title on the occurrences tab.
    foca("O", 30001);
    EXPECT_EQ(tela->btnDetalhes->text(), QStringLiteral("Detalhes Ocorrência"));
    bool abaOcorrencias = false;
    dialogs.onModal = [&](ui::Form& form) {
        if (auto* editor = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&form))
            abaOcorrencias = editor->tela->PageControl1->currentWidget() == editor->tela->TabSheet5 &&
                             !editor->tela->TabSheet1->TabVisible() &&
                             editor->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsInteger() == 30002;
    };
    tela->btnDetalhes->Click();
    EXPECT_TRUE(abaOcorrencias);
    dialogs.onModal = nullptr;

    // A bank movement: the treasury's movement editor.
    foca("M", 30001);
    const size_t antes = dialogs.modalForms.size();
    tela->btnDetalhes->Click();
    EXPECT_EQ(dialogs.modalForms.size(), antes + 1);
    tela->SpeedButton4->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_AprovacaoTituloPagarOcorrencia"));
    EXPECT_TRUE(tela->Timer1.Enabled());

    // A collection instruction: its receivable title read only, from the button and the menu.
    foca("I", 30001);
    EXPECT_EQ(tela->btnDetalhes->text(), QStringLiteral("Detalhes Instrução"));
    int receber = 0;
    dialogs.onModal = [&](ui::Form& form) {
        if (form.objectName() == QLatin1String("F_Titulo_Receber_Novo_Detalhe") && !form.findChild<QWidget*>(QStringLiteral("B_Sair"))
                                                                                     ->isHidden())
            ++receber;
    };
    tela->btnDetalhes->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    auto* menu = tela->findChild<ui::MenuItem*>(QStringLiteral("TituloReceber1"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isEnabled());
    menu->OnClick(menu);
    EXPECT_EQ(receber, 2);
    EXPECT_TRUE(tela->Timer1.Enabled());
    dialogs.onModal = nullptr;

    EXPECT_EQ(session->totalChanges(), mudancas) << "a drill-down wrote to the database";
}

TEST_F(VistasAprovacao, InstructionOfAnOrderWithAgentAccountShowsTheReturnDetails)
{
    // The instruction's title 30001 comes from order 30001, whose agent current account holds
    // its commission: "Detalhes Instrução" shows the return details, whose "&Título Receber"
    // opens the receivable title read only and whose "&Pedido" the order in consultation.
    exec(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
                        "VALUES (30001, 30001)"));
    exec(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, DATA_EMISSAO) "
                        "VALUES (30001, 30001, TO_DATE('01/03/2026', 'DD/MM/YYYY'))"));
    exec(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, VALOR_BASE, "
                        "VALOR_COMISSAO) VALUES (1, 30001, 1000, 30)"));
    mudancas = session->totalChanges();
    foca("I", 30001);
    QStringList vistas;
    dialogs.onModal = [&](ui::Form& form) {
        vistas << form.objectName();
        if (form.objectName() == QLatin1String("F_AprovacaoTituloPagarDetalhe")) {
            if (auto* titulo = form.findChild<ui::SpeedButton*>(QStringLiteral("b_detalhe")))
                titulo->Click();
            auto* pedido = form.findChild<ui::SpeedButton*>(QStringLiteral("b_imprime"));
            ASSERT_NE(pedido, nullptr);
            ASSERT_TRUE(pedido->isEnabled());
            // A failure to open the order would leave the details open: it is reported instead.
            try {
                pedido->Click();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "\"&Pedido\": " << e.what();
            }
        }
    };
    tela->btnDetalhes->Click();
    dialogs.onModal = nullptr;
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("F_AprovacaoTituloPagarDetalhe"), QStringLiteral("F_Titulo_Receber_Novo_Detalhe"),
                                   QStringLiteral("F_DevolucaoDigitacaoPedido")}));
    EXPECT_TRUE(tela->Timer1.Enabled());
    EXPECT_EQ(session->totalChanges(), mudancas) << "the return details wrote to the database";
}

// Every button of the worklist that a row leaves enabled does what its caption says, on a
// row of each kind: a drill-down opens its view, "Seleciona Todos" selects the list, the
// supplier's search opens, and each act signs or hands over the focused item (undone after
// each). A caption without an expected effect here fails, so a new button needs one.
TEST_F(VistasAprovacao, EveryEnabledButtonDoesWhatItsCaptionSays)
{
    // 30002 comes from an invoice with a delivered purchase order; 30005 was made by converting 30003.
    exec(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO, DATA_LIVRO) "
                        "VALUES (9001, 1, 'F', DATE '2026-11-01')"));
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 9001 WHERE SEQUENCIAL_TITULO_PAGAR = 30002"));
    exec(QStringLiteral("INSERT INTO TORKA_MAT.ORDEM_COMPRA_ENTREGUE (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA) "
                        "VALUES (2026, 61, 9001)"));
    exec(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, "
                        "SEQUENCIAL_TITULO_DESTINO) VALUES (1, 30003, 30005)"));
    tela->AdrockRadioButton1->click();
    RegistraFuncoesSql();  // the converted titles' view formats the tax numbers, as the library does at load
    ui::CreateForm(forms::F_PesquisaGlobal5);
    tela->ConfirmaSenha = [] { return true; };
    tela->EscolheUsuario = [](const QString&) { return QStringLiteral("BETO"); };
    struct Item {
        const char* tipo;
        double chave;
        const char* coluna;  // the item's key, in its table and in the approval records
        const char* tabela;
    };
    const Item itens[] = {
        {"T", 30001, "SEQUENCIAL_TITULO_PAGAR", "TORKA_FIN.TITULO_PAGAR"},
        {"T", 30002, "SEQUENCIAL_TITULO_PAGAR", "TORKA_FIN.TITULO_PAGAR"},
        {"T", 30005, "SEQUENCIAL_TITULO_PAGAR", "TORKA_FIN.TITULO_PAGAR"},
        {"M", 30001, "SEQUENCIAL_MOVIMENTO_BANCARIO", "TORKA_FIN.MOVIMENTO_BANCARIO"},
        {"I", 30001, "SEQUENCIAL_INSTRUCAO_RECEBER", "TORKA_FIN.INSTRUCAO_TITULO"},
        {"O", 30001, "ID_HISTORICO_OCORRENCIA", "TORKA_FIN.HISTORICO_OCORRENCIA"},
    };
    const Item* atual = nullptr;
    using Efeito = std::function<void(ui::SpeedButton&)>;
    const auto abre = [this](const char* vista) -> Efeito {
        return [this, vista](ui::SpeedButton& b) {
            const size_t antes = dialogs.modalForms.size();
            b.Click();
            ASSERT_GT(dialogs.modalForms.size(), antes);
            EXPECT_EQ(dialogs.modalForms.back(), QLatin1String(vista));
        };
    };
    // An act on the focused item alone, in a transaction rolled back afterwards.
    const auto assina = [&](const char* tipo) -> Efeito {
        return [&, tipo](ui::SpeedButton& b) {
            auto* view = tela->cxGridDBTableView1;
            view->clearSelection();
            view->selectionModel()->select(view->model()->index(tela->Q_Titulo.RecNo() - 1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            const Item item = *atual;
            database->StartTransaction();
            b.Click();
            if (QLatin1String(tipo) == QLatin1String("redireciona"))
                EXPECT_EQ(value(QStringLiteral("SELECT USUARIO_REDIRECIONAMENTO FROM %1 WHERE %2 = %3")
                                    .arg(QLatin1String(item.tabela), QLatin1String(item.coluna))
                                    .arg(item.chave)),
                          QStringLiteral("BETO"));
            else
                EXPECT_EQ(records(item.coluna, item.chave), QStringLiteral("%1:ALICE").arg(QLatin1String(tipo)));
            database->Rollback();
            tela->AdrockRadioButton1->click();
            foca(item.tipo, item.chave);
        };
    };
    const std::map<QString, Efeito> efeitos = {
        // The invoice's purchase orders, or the word that none can be shown (this one has no
        // signatures, so it cannot).
        {QStringLiteral("&Ordem Compra"),
         [this](ui::SpeedButton& b) {
             const size_t mensagens = dialogs.messages.size(), vistas = dialogs.modalForms.size();
             b.Click();
             if (dialogs.modalForms.size() > vistas)
                 EXPECT_EQ(dialogs.modalForms.back(), QStringLiteral("F_Aprovar_Compra_Detalhes_Novo"));
             else
                 EXPECT_EQ(dialogs.messages.size() > mensagens ? dialogs.messages.back() : QString(),
                           QStringLiteral("Ordem de Compra indisponível ou não encontrada!"));
         }},
        {QStringLiteral("&Nota Fiscal"), abre("F_AprovacaoTituloPagarTitulosConvertido")},
        {QStringLiteral("Detalhes Título Pagar"), abre("F_Titulo_Pagar_Detalhe")},
        {QStringLiteral("Detalhes Ocorrência"), abre("F_Titulo_Pagar_Detalhe")},
        {QStringLiteral("Detalhes Movimento"), abre("F_Movimento_Bancario_Detalhe_Novo")},
        {QStringLiteral("Detalhes Instrução"), abre("F_Titulo_Receber_Novo_Detalhe")},
        {QStringLiteral("&Detalhes"), abre("F_Detalhe_Aprovacao_Titulo_Pagar")},
        {QStringLiteral("&Histórico Cancelamento"), abre("F_AprovacaoTituloPagarOcorrencia")},
        {QStringLiteral("..."), abre("F_PesquisaGlobal5")},
        {QStringLiteral("S&eleciona Todos"),
         [this](ui::SpeedButton& b) {
             tela->cxGridDBTableView1->clearSelection();
             b.Click();
             EXPECT_EQ(tela->cxGridDBTableView1->SelectedCount(), tela->Q_Titulo.RecordCount());
         }},
        {QStringLiteral("&Vistar"), assina("V")},
        {QStringLiteral("&Aprovar"), assina("A")},
        {QStringLiteral("Não A&provar"), assina("R")},
        {QStringLiteral("&Redirecionar"), assina("redireciona")},
    };
    std::map<QString, int> clicados;
    for (const Item& item : itens) {
        SCOPED_TRACE(std::string(item.tipo));
        atual = &item;
        foca(item.tipo, item.chave);
        QStringList legendas;
        for (ui::SpeedButton* b : tela->findChildren<ui::SpeedButton*>())
            if (b->isVisibleTo(tela) && b->isEnabled() && b != tela->B_Sair)
                legendas << b->text();
        for (const QString& legenda : legendas) {
            SCOPED_TRACE(legenda.toStdString());
            const auto efeito = efeitos.find(legenda);
            ASSERT_NE(efeito, efeitos.end()) << "a button without an expected effect";
            ui::SpeedButton* botao = nullptr;
            for (ui::SpeedButton* b : tela->findChildren<ui::SpeedButton*>())
                if (b->text() == legenda && b->isVisibleTo(tela))
                    botao = b;
            ASSERT_NE(botao, nullptr);
            if (!botao->isEnabled())
                continue;  // an earlier act moved the focus to a row that disables it
            efeito->second(*botao);
            ++clicados[legenda];
        }
    }
    // The acts and the drill-downs of every kind were reached.
    for (const char* legenda : {"&Vistar", "&Aprovar", "Não A&provar", "&Redirecionar", "Detalhes Título Pagar", "Detalhes Movimento",
                                "Detalhes Instrução", "Detalhes Ocorrência", "&Detalhes", "&Histórico Cancelamento", "...",
                                "S&eleciona Todos", "&Ordem Compra", "&Nota Fiscal"})
        EXPECT_GT(clicados[QString::fromUtf8(legenda)], 0) << legenda;
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO")), QStringLiteral("0"))
        << "a button left a change behind";
    ASSERT_TRUE(tela->B_Sair->isEnabled());
    tela->B_Sair->Click();
    EXPECT_FALSE(tela->isVisible());
    ui::FreeAndNil(forms::F_PesquisaGlobal5);
    RemoveFuncoesSql();
}

} // namespace
} // namespace torka::payables::testing
