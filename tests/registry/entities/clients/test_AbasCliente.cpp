// The client editor's child tabs offscreen, as the entity editor opens it: a row added on a tab
// is committed when the client editor returns and seen by a second process, a row left unsaved
// or a record editor left with "No" leaves nothing, a deletion on a tab is committed the same
// way; a rule's refusal on a tab shows its message and the row stays.
#include "AbasClienteFixture.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/AbasFilhasCliente.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "registry/entities/clients/details/U_Entidade2_ClienteCateg.h"
#include "platform/ui/DataChoices.h"

namespace torka::registry::testing {
namespace {

const char* const kContatos = "SELECT COUNT(*) || ' ' || MAX(NOME) FROM TORKA_FIN.CLIENTE_CONTATO WHERE CODIGO_CLIENTE = 500";

class AbasContatosTest : public AbasClienteTest {
public:
    static void AdicionaContato(TF_Entidade2_Cliente& tela, const char* nome)
    {
        AbaFilhaCliente& aba = Aba(tela, "tsContatos");
        aba.B_Adiciona->Click();
        F(aba.lista, "NOME").SetAsString(QLatin1String(nome));
        F(aba.lista, "TELEFONE").SetAsString(QStringLiteral("1133334444"));
        F(aba.lista, "DATA_ANIVERSARIO").SetValue(Variant(DateTime::fromDate(1980, 5, 10)));
        aba.B_Grava->Click();
        EXPECT_FALSE(aba.lista.EmEdicao());
    }
};

TEST_F(AbasContatosTest, LinhaDeUmaAbaGravadaEVistaPorOutroProcesso)
{
    Edita([](TF_Entidade2_Cliente& tela) {
        AdicionaContato(tela, "ANA");
        AbaFilhaCliente& aba = Aba(tela, "tsContatos");
        aba.B_Adiciona->Click();
        F(aba.lista, "NOME").SetAsString(QStringLiteral("BIA"));
        EXPECT_TRUE(aba.lista.EmEdicao()) << "typed, never saved";
    });
    EXPECT_EQ(Probe(QString::fromLatin1(kContatos)), QStringLiteral("1 ANA"));

    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaFilhaCliente& aba = Aba(tela, "tsContatos");
        ASSERT_EQ(aba.lista.q.RecordCount(), 1);
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir o registro ?"), ui::mrNo);
        aba.B_Exclui->Click();
        EXPECT_EQ(aba.lista.q.RecordCount(), 1) << "No keeps the row";
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir o registro ?"), ui::mrYes);
        aba.B_Exclui->Click();
        EXPECT_TRUE(aba.lista.q.IsEmpty());
    });
    EXPECT_EQ(Probe(QString::fromLatin1(kContatos)), QStringLiteral("0"));
}

TEST_F(AbasClienteTest, InstrucaoPeloEditorDaAba)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaFilhaCliente& aba = Aba(tela, "tsInstrucoes");
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Itens_Instrucao_Cobranca"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca&>(f);
            F(aba.lista, "CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(10);
            editor.dbeInstrucaoExit(editor.dbeInstrucao);
            EXPECT_EQ(F(aba.lista, "DESCRICAO").AsString(), QStringLiteral("PROTESTAR"));
            EXPECT_FALSE(editor.dbeComplemento->isEnabled()) << "complement type V";
            F(aba.lista, "CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(11);
            editor.dbeInstrucaoExit(editor.dbeInstrucao);
            EXPECT_TRUE(editor.dbeComplemento->isEnabled());
            F(aba.lista, "COMPLEMENTO").SetAsString(QStringLiteral("5%"));
            editor.B_Grava->Click();
        });
        aba.B_Adiciona->Click();
        EXPECT_EQ(aba.lista.q.RecordCount(), 1);
        // A second one given up: "No" to the editor's question leaves nothing.
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Itens_Instrucao_Cobranca"), [&](ui::Form& f) {
            F(aba.lista, "CODIGO_INSTRUCAO_COBRANCA").SetAsInteger(10);
            static_cast<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca&>(f).B_Sair->Click();
        });
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        aba.B_Adiciona->Click();
        EXPECT_EQ(aba.lista.q.RecordCount(), 1);
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_INSTRUCAO_COBRANCA || ' ' || COMPLEMENTO FROM TORKA_FIN.INSTRUCAO_CLIENTE "
                                   "WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("11 5%"));
}

TEST_F(AbasClienteTest, OcorrenciaPeloEditorDaAbaComMotivoDaBoaVista)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaFilhaCliente& aba = Aba(tela, "tsOcorrencias");
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia&>(f);
            EXPECT_FALSE(editor.dbcbMotivo->isEnabled()) << "type Outras";
            EXPECT_TRUE(editor.B_AnexarArquivo->isEnabled()) << "no file yet";
            editor.dbrgTipoConsulta->ClickItem(4);
            EXPECT_EQ(F(aba.lista, "TIPO_CONSULTA").AsString(), QStringLiteral("B"));
            EXPECT_TRUE(editor.dbcbMotivo->isEnabled());
            F(aba.lista, "HISTORICO").SetAsString(QStringLiteral("TITULO PROTESTADO"));
            EXPECT_ANY_THROW(editor.B_Grava->Click()) << "refused: no motive";
            EXPECT_TRUE(f.isVisible());
            F(aba.lista, "BV_MOTIVO_OCORRENCIA").SetAsInteger(4);
            editor.B_Grava->Click();
        });
        dialogs.ExpectMessage(QStringLiteral("Atenção! Quando o Tipo Ocorrência for \"SCPC Boa Vista\" o Motivo "
                                             "Ocorrência deve ser informado."));
        aba.B_Adiciona->Click();
        TakeHandlerErrors();
        EXPECT_EQ(aba.lista.q.RecordCount(), 1);
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT TIPO_CONSULTA || ' ' || BV_MOTIVO_OCORRENCIA || ' ' || HISTORICO FROM "
                                   "TORKA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("B 4 TITULO PROTESTADO"));
}

TEST_F(AbasClienteTest, CategoriaPeloEditorDaAba)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaFilhaCliente& aba = Aba(tela, "tsCategorias");
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_ClienteCateg"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_ClienteCateg&>(f);
            F(aba.lista, "SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(52);
            editor.dbeCategoria->OnExit(editor.dbeCategoria);
            EXPECT_TRUE(F(aba.lista, "DESCRICAO").AsString().isEmpty()) << "an inactive category";
            F(aba.lista, "SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(51);
            editor.dbeCategoria->OnExit(editor.dbeCategoria);
            EXPECT_EQ(F(aba.lista, "DESCRICAO").AsString(), QStringLiteral("VENDA"));
            editor.B_Grava->Click();
        });
        aba.B_Adiciona->Click();
        EXPECT_EQ(aba.lista.q.RecordCount(), 1);
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM TORKA_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE "
                                   "CODIGO_CLIENTE = 500")),
              QStringLiteral("51"));
}

TEST_F(AbasClienteTest, RecusaDaRegraNaAbaMostraEGravaNada)
{
    F_Entidade2_Detalhe->cadastro.Descarta();
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, "
                                   "DATA, TIPO_CONSULTA, HISTORICO) VALUES (900, 500, SYSDATE - 1, 'Z', 'CONSULTA SEFAZ')"));
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [this](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        AbaFilhaCliente& aba = Aba(tela, "tsOcorrencias");
        ASSERT_EQ(aba.lista.q.RecordCount(), 1);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia"), [](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia&>(f);
            EXPECT_TRUE(editor.dbmHistorico->isReadOnly()) << "a Sefaz occurrence's history";
            editor.B_Sair->Click();
        });
        aba.extras.at(0)->Click();
        dialogs.ExpectMessage(QStringLiteral("Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo "
                                             "Ocorrência Sefaz."));
        aba.B_Exclui->Click();
        EXPECT_EQ(aba.lista.q.RecordCount(), 1);
        tela.B_Grava->Click();
    });
    EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.OCORRENCIA_CLIENTE")), QStringLiteral("1"));
}

TEST_F(AbasClienteTest, ClienteEmEdicaoGravadoAntesDaLinhaFilhaERecusadoNaoAbreOEditor)
{
    Edita([this](TF_Entidade2_Cliente& tela) {
        AbaFilhaCliente& aba = Aba(tela, "tsInstrucoes");
        db::Field& situacao = tela.qryCliente.FieldByName(tela.DBESITUACAO->property("dataField").toString());
        const QString situacaoLida = situacao.AsString();
        // A pending change the client's checks refuse: its message, and no instruction editor.
        if (tela.qryCliente.State() == db::DataSetState::Browse)
            tela.qryCliente.Edit();
        situacao.Clear();
        dialogs.ExpectMessage(QStringLiteral("Atenção! Informe o campo Situação na aba Dados Pessoais."));
        aba.B_Adiciona->Click();
        EXPECT_EQ(aba.lista.q.RecordCount(), 0);
        // A pending change the checks take: saved before the instruction's editor opens.
        situacao.SetAsString(situacaoLida);
        tela.qryCliente.FieldByName(QStringLiteral("CAIXA_POSTAL")).SetAsString(QStringLiteral("CP 77"));
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Itens_Instrucao_Cobranca"), [&](ui::Form& f) {
            EXPECT_NE(tela.qryCliente.State(), db::DataSetState::Edit) << "the client was saved first";
            static_cast<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca&>(f).B_Sair->Click();
        });
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        aba.B_Adiciona->Click();
    });
    F_Entidade2_Detalhe->cadastro.Confirma();
    EXPECT_EQ(Probe(QStringLiteral("SELECT CAIXA_POSTAL FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 500")), QStringLiteral("CP 77"));
}

} // namespace
} // namespace torka::registry::testing
