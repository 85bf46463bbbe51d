// The boleto operations of a receivable title (their refusals, the e-mail queued through the
// notification form with the newest boleto attached), the list's boleto run over marked
// titles (each problem logged for its title, the run going on), the CSV export read back by
// Python's csv module, the receipt history and the comment rights, and the editor's tabs on
// screen. Screens land in $TORKA_SCREENSHOTS when that is set.
#include "ReceberFixture.h"

#include "finance/receivables/BoletosTituloReceber.h"
#include "finance/receivables/ExportacaoTitulosReceber.h"
#include "finance/receivables/HistoricoTituloReceber.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "core/notifications/U_Notify.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QProcess>
#include <QStandardPaths>

namespace torka::receivables::testing {
namespace {

class BoletosAbas : public ReceberTest {
public:
    void SetUp() override {
        ReceberTest::SetUp();
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO, BO_PERMITE_USUARIO_EXCLUIR, "
                               "BO_PERMITE_OUTROS_EXCLUIR) VALUES (1, 20, 0, 0)"));
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
                               "VISIVEL_TITULO_RECEBER) VALUES (20, 'RETIRADA DO BANCO', 'B', 1)"));
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
                               "TIPO_COMPLEMENTO, ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER) VALUES (21, 'ALTERA VALOR', 'V', 'N', 1, 1)"));
        const QString colunas = QStringLiteral("CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, "
                                               "DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, MANUAL, "
                                               "ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_INDICE");
        const QString comum = QStringLiteral("TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 20, TRUNC(SYSDATE) + 20");
        Titulo(1, colunas, "1, 1, 'B-1', 1, 100, " + comum + ", 1000, 'F', 0, 1, 341, 5, 1");  // a boleto title
        Titulo(2, colunas, "1, 1, 'B-2', 1, 100, " + comum + ", 200, 'F', 0, 2, 341, 5, 1");   // a wallet kind
        Titulo(3, colunas, "1, 1, 'B-3', 1, 100, " + comum + ", 300, 'F', 0, 1, 341, 5, 1");   // settled below
        Titulo(4, colunas, "1, 1, 'B-4', 1, 100, " + comum + ", 400, 'F', 0, 1, 341, 5, 1");   // partly received below
        Titulo(5, colunas, "1, 1, 'B-5', 1, 100, " + comum + ", 500, 'F', 0, 1, 341, NULL, 1");  // no account
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE), VALOR_RECEBIDO = 300, VALOR_PAGO = 300, USUARIO_BAIXA = 'JOAO' "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = 3"));
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 100, VALOR_PAGO = 100 WHERE SEQUENCIAL_TITULO_RECEBER = 4"));
    }
    void Boleto(int titulo, const QByteArray& pdf = QByteArray("%PDF-1.4 boleto")) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                                       "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO) "
                                       "VALUES (TORKA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :T, :NOME, :PDF, 'JOAO', SYSDATE, 'M', 1000)"));
        q.ParamByName(QStringLiteral("T")).SetValue(titulo);
        q.ParamByName(QStringLiteral("NOME")).SetValue(QStringLiteral("../../Boleto B-%1.pdf").arg(titulo));
        q.ParamByName(QStringLiteral("PDF")).SetValue(Variant::blob(pdf));
        q.ExecSQL();
    }
    static QString Recusa(const std::function<void()>& passo) {
        try {
            passo();
        } catch (const ETituloRecusado& e) {
            return e.Message();
        } catch (const EAbort&) {
            return QStringLiteral("<silêncio>");
        }
        return QString();
    }
};

TEST_F(BoletosAbas, EachOperationRefusesWhatTheTitleDoesNotAllow)
{
    // No boleto yet: generating goes on; substitute and complement say there is none, each its own text.
    EXPECT_EQ(Recusa([] { ConfereAtualizacao(LeSituacaoBoleto(1)); }), QString());
    EXPECT_EQ(Recusa([] { ConfereComplemento(LeSituacaoBoleto(1)); }),
              QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"));
    EXPECT_EQ(Recusa([] { ConfereSubstituicao(LeSituacaoBoleto(1)); }),
              QStringLiteral("Não é permitido gerar um boleto substituto se não foi gerado boleto! Por favor, verifique!"));
    Boleto(1);
    Boleto(4);
    // A boleto and no withdrawal instruction.
    EXPECT_EQ(Recusa([] { ConfereSubstituicao(LeSituacaoBoleto(1)); }),
              QStringLiteral("Operação não permitida! O título não possui a instrução (20) de retirada do banco. Por favor verifique!"));
    EXPECT_EQ(Recusa([] { ConfereComplemento(LeSituacaoBoleto(1)); }),
              QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (1, 20)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (4, 20)"));
    EXPECT_EQ(Recusa([] { ConfereSubstituicao(LeSituacaoBoleto(1)); }), QString());
    // Received in part: complement, not substitute nor a new boleto.
    EXPECT_EQ(Recusa([] { ConfereComplemento(LeSituacaoBoleto(4)); }), QString());
    EXPECT_TRUE(Recusa([] { ConfereSubstituicao(LeSituacaoBoleto(4)); }).contains(QStringLiteral("já possui histórico de recebimento")));
    EXPECT_TRUE(Recusa([] { ConfereAtualizacao(LeSituacaoBoleto(4)); }).contains(QStringLiteral("já possui histórico de recebimento")));
    // A value-changing instruction after the boleto.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (1, 21)"));
    EXPECT_TRUE(Recusa([] { ConfereAtualizacao(LeSituacaoBoleto(1)); }).startsWith(QStringLiteral("Operação não permitida porque o valor original")));
    // A registration-service kind with a boleto: refused before anything else.
    Executa(QStringLiteral("UPDATE TORKA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 'CONV' WHERE ID_ESPECIE_COBRANCA = 1"));
    EXPECT_TRUE(Recusa([] { ConfereAtualizacao(LeSituacaoBoleto(1)); }).startsWith(QStringLiteral("Atenção! Não é permitido atualizar boletos")));
    // Settled in full: the withdrawal is there but nothing is left to substitute.
    Boleto(3);
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (3, 20)"));
    EXPECT_TRUE(Recusa([] { ConfereComplemento(LeSituacaoBoleto(3)); }).endsWith(QStringLiteral("ou já está baixado. Por favor verifique!")));
}

// A title made by a substitute or complementary boleto (a conversion of origin "B") gets
// neither of its own, in an error box, right after its NF-e check; a title made by another
// conversion (promissory notes) still does.
TEST_F(BoletosAbas, ATitleMadeByASubstituteBoletoGetsNoSubstituteNorComplement)
{
    Boleto(1);
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (1, 20)"));
    // The substitute settles its origin by a conversion-kind write-off.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (106, 'Conversão', 'V', 1)"));
    Executa(QStringLiteral("BEGIN TORKA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(1, 'B-1S', NULL, 1, 341, 5, "
                           "TRUNC(SYSDATE) + 40, 'S', 'VA'); END;"));
    const int novo = Conta(QStringLiteral("SELECT SEQUENCIAL_TITULO_DESTINO FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER "
                                          "WHERE SEQUENCIAL_TITULO_DESTINO IS NOT NULL"));
    ASSERT_GT(novo, 5);
    // Title 4 came from a promissory-note conversion: no origin "B".
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (90, SYSDATE, 100)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                           "SEQUENCIAL_TITULO_DESTINO) VALUES (90, 90, 4)"));
    for (int t : {novo, 4}) {
        Boleto(t);
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (%1, 20)").arg(t));
    }
    const QString substituto = QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto "
                                              "Substituto ou Complementar! ");
    const QString complementar = QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um "
                                                "Boleto Substituto ou Complementar! ");
    const auto caixa = [](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const ETituloRecusado& e) {
            return e.Tipo;
        }
        return ui::MsgDlgType::Custom;
    };
    EXPECT_EQ(Recusa([novo] { ConfereSubstituicao(LeSituacaoBoleto(novo)); }), substituto);
    EXPECT_EQ(caixa([novo] { ConfereSubstituicao(LeSituacaoBoleto(novo)); }), ui::MsgDlgType::Error);
    // Before the receipt history is asked for: the complement is refused although nothing was received.
    EXPECT_EQ(Recusa([novo] { ConfereComplemento(LeSituacaoBoleto(novo)); }), complementar);
    EXPECT_EQ(caixa([novo] { ConfereComplemento(LeSituacaoBoleto(novo)); }), ui::MsgDlgType::Error);
    EXPECT_EQ(Recusa([] { ConfereComplemento(LeSituacaoBoleto(4)); }), QString());
    // The origin, settled by the substitute's conversion, gets no second substitute.
    EXPECT_NE(Recusa([] { ConfereSubstituicao(LeSituacaoBoleto(1)); }), QString());
    // Undone (the new title's boleto no longer stored), the conversion no longer marks anything
    // and the origin may be substituted again.
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(novo));
    Executa(QStringLiteral("BEGIN TORKA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(1); END;"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER WHERE ORIGEM = 'B'")), 0);
    EXPECT_EQ(Recusa([] { ConfereSubstituicao(LeSituacaoBoleto(1)); }), QString());
}

// "Substituir" of the editor's boleto tab, its checks passed, opens the substitute boleto
// screen for the title.
TEST_F(BoletosAbas, ABoletoWaitsForTheTitlesNfeToBeAuthorised)
{
    // Title 1 comes from invoice 50, whose NF-e 4501 is in the state given below.
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (50, 1, 4501, 7)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 50)"));
    // An invoice without an NF-e row stops nothing.
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (51, 1, 4502, 8)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (4, 51)"));
    Boleto(1);
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (1, 20)"));
    const QString refusal = QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal 4501 estiver Autorizada! Por favor, verifique!");
    struct Caso {
        const char* situacao;
        bool recusa;
    };
    for (const Caso& caso : {Caso{"P", true}, Caso{"C", true}, Caso{nullptr, true}, Caso{"A", false}}) {
        Executa(QStringLiteral("DELETE FROM TORKA_NFE.NOTA_FISCAL"));
        Executa(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO) VALUES (7, 4501, %1)")
                    .arg(caso.situacao ? QStringLiteral("'%1'").arg(QLatin1String(caso.situacao)) : QStringLiteral("NULL")));
        SCOPED_TRACE(caso.situacao ? caso.situacao : "NULL");
        const QString esperado = caso.recusa ? refusal : QString();
        EXPECT_EQ(Recusa([] { ConfereAtualizacao(LeSituacaoBoleto(1)); }), esperado);
        EXPECT_EQ(Recusa([] { ConfereSubstituicao(LeSituacaoBoleto(1)); }), esperado);
        EXPECT_EQ(Recusa([] { VerificaSituacaoNota(LeSituacaoBoleto(1)); }), esperado);
        EXPECT_EQ(ProblemaBoletoLote(1, false), caso.recusa ? QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal 4501 estiver Autorizada!")
                                                            : QString());
    }
    // The complement asks for the NF-e before it asks for the receipt history.
    Executa(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D'"));
    EXPECT_EQ(Recusa([] { ConfereComplemento(LeSituacaoBoleto(1)); }), refusal);
    EXPECT_EQ(Recusa([] { VerificaSituacaoNota(LeSituacaoBoleto(4)); }), QString());
    EXPECT_EQ(Recusa([] { VerificaSituacaoNota(LeSituacaoBoleto(2)); }), QString());
}

TEST_F(BoletosAbas, SubstituirOpensTheSubstituteBoletoScreen)
{
    Boleto(1);
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (1, 20)"));
    TF_Titulo_Receber_Novo lista;
    lista.setAttribute(Qt::WA_DeleteOnClose, false);
    lista.Show();
    ASSERT_TRUE(lista.Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), 1));
    bool abriu = false;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"), [&](ui::Form& tela) {
            abriu = true;
            EXPECT_EQ(tela.Caption(), QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
            tela.Close();
        });
        e.btnSubstituiBoleto->Click();
        if (e.MainTable && e.MainTable->State() != db::DataSetState::Browse)
            e.MainTable->Cancel();
        e.Close();
    });
    lista.B_Altera->Click();
    lista.Close();
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

TEST_F(BoletosAbas, SendingQueuesTheNewestBoletoThroughTheNotificationForm)
{
    Executa(QStringLiteral("INSERT INTO TORKA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM) VALUES (3, 'Seu boleto', 'Segue o boleto <TITULO_NUMERO_NOTA>')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 3 WHERE CODIGO_EMPRESA = 1"));
    Executa(QStringLiteral("INSERT INTO TORKA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (1, 'cobranca@demo.com.br')"));
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (10, 'fin@bomcorte.com.br', 'FI')"));
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (10, 'compras@bomcorte.com.br', 'CP')"));
    EXPECT_FALSE(EnviaBoleto(nullptr, 1));  // no boleto: nothing to send
    Boleto(1, QByteArray("%PDF-1.4 antigo"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER_BOLETO SET DATA_CRIACAO = SYSDATE - 1"));
    Boleto(1, QByteArray("%PDF-1.4 o mais novo"));
    QString caminhoVisto;
    dialogs.ExpectModal(QStringLiteral("F_Notify"), [&](ui::Form& form) {
        auto& n = static_cast<edoc::TF_Notify&>(form);
        EXPECT_EQ(n.cmbRemetente->currentText(), QStringLiteral("cobranca@demo.com.br"));
        // Process 1 offers the finance addresses only.
        EXPECT_EQ(n.qryDestinatario.FieldByName(QStringLiteral("EMAIL")).AsString(), QStringLiteral("fin@bomcorte.com.br"));
        EXPECT_EQ(n.edtAssunto->Text(), QStringLiteral("Seu boleto"));
        ASSERT_EQ(n.lvAnexos->topLevelItemCount(), 1);
        // The stored name is cleaned: no folder of it is taken.
        EXPECT_EQ(n.lvAnexos->topLevelItem(0)->text(0), QStringLiteral("Boleto B-1.pdf"));
        dialogs.ExpectMessage(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Notificações Geradas com Sucesso!"));
        n.btnEnviar->Click();
    });
    EXPECT_TRUE(EnviaBoleto(nullptr, 1));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO WHERE ENVIADO = 0 AND TIPO = 'E' AND DESTINATARIO = 'fin@bomcorte.com.br' "
                                   "AND TABELA = 'TORKA_VEN.ENTIDADE' AND ID_PROCESSO_NOTIFICACAO = 1 AND CHAVE = '10'")),
              1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ANEXO FROM TORKA.NOTIFICACAO_ANEXO")).AsBlob(), QByteArray("%PDF-1.4 o mais novo"));
    // The markers are replaced in the queued text: the note number of the title.
    const QString mensagem = Valor(QStringLiteral("SELECT MENSAGEM FROM TORKA.NOTIFICACAO")).AsString();
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Segue o boleto ")) && !mensagem.contains(QLatin1Char('<'))) << mensagem.toStdString();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

TEST(TF_NotifyForm, SizesAndADuplicateAttachment)
{
    struct Caso {
        qint64 bytes;
        const char* texto;
    };
    const Caso casos[] = {{512, "512 bytes"}, {1024, "1024 bytes"}, {1536, "1,5 Kb"}, {3 * 1048576LL, "3 Mb"}, {2 * 1073741824LL + 1073741824LL / 4, "2,25 Gb"}};
    for (const Caso& c : casos)
        EXPECT_EQ(edoc::TF_Notify::TamanhoFormatado(c.bytes), QString::fromUtf8(c.texto)) << c.bytes;
}

TEST_F(BoletosAbas, ADuplicateAttachmentIsRefused)
{
    edoc::TF_Notify n;
    notificacao::TAnexo a;
    a.nomeArquivo = QStringLiteral("boleto.pdf");
    a.caminhoArquivo = QStringLiteral("/nao/existe/boleto.pdf");
    EXPECT_TRUE(n.adicionarAnexo(a, 0));
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO: O Arquivo \" boleto.pdf\" já foi anexado. Por favor verifique."));
    EXPECT_FALSE(n.adicionarAnexo(a, 0));
    n.FormShowNotify(nullptr);
    EXPECT_EQ(n.lvAnexos->topLevelItemCount(), 1);
}

TEST_F(BoletosAbas, TheListRunLogsEachTitlesProblemAndGoesOn)
{
    EXPECT_EQ(TF_Titulo_Receber_Novo::PerguntaBoletos(1), QStringLiteral("Confirma a geração do boleto do Título selecionado?"));
    EXPECT_EQ(TF_Titulo_Receber_Novo::PerguntaBoletos(2), QStringLiteral("Confirma a geração dos boletos dos Títulos selecionados?"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM) "
                           "VALUES (99, 2, 'da corrida anterior')"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(new TF_Titulo_Receber_Novo());
    lista->setAttribute(Qt::WA_DeleteOnClose, false);
    lista->Dados.Abre(0, 0, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    db::Query& q = lista->Q_Titulo_Receber;
    dialogs.ExpectMessage(QStringLiteral("Nenhum título foi selecionado."));
    lista->b_BoletoClick(nullptr);
    lista->MarcaTodos(1);
    // Title 1 is the one that would be generated: no homologation of its account.
    dialogs.ExpectMessage(TF_Titulo_Receber_Novo::PerguntaBoletos(5), ui::mrYes);
    dialogs.ExpectMessage(std::nullopt);
    lista->b_BoletoClick(nullptr);
    // Every refusal is told to the user at the end of the run, by the title's number.
    const QStringList resumo = dialogs.Calls().back().text.split(u'\n');
    ASSERT_EQ(resumo.size(), 6) << resumo.join(u'\n').toStdString();
    EXPECT_EQ(resumo[0], QStringLiteral("Não foi gerado o boleto de:"));
    EXPECT_TRUE(resumo[1].startsWith(QStringLiteral("Título B-1: ATENÇÃO: Não está homologada"))) << resumo[1].toStdString();
    EXPECT_EQ(resumo[5], QStringLiteral("Título B-5: Não foi informado a Conta Corrente no Título a Receber!"));
    EXPECT_EQ(dialogs.Calls().back().type, ui::MsgDlgType::Warning);
    const auto problema = [this](int titulo) {
        return Valor(QStringLiteral("SELECT MENSAGEM FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo))
            .AsString();
    };
    EXPECT_TRUE(problema(1).startsWith(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 12345 \", espécie de cobrança 00001")))
        << problema(1).toStdString();
    EXPECT_EQ(problema(2), QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"));
    EXPECT_EQ(problema(3), QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
    EXPECT_TRUE(problema(4).contains(QStringLiteral("já possui histórico de recebimento")));
    EXPECT_EQ(problema(5), QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA")), 5);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();

    // A homologated account opens the boleto dialog for the first title (closed without a boleto here).
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 5, 1)"));
    lista->Dados.vSelecao = true;
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName(QStringLiteral("CHECK")).SetValue(q.FieldValues(QStringLiteral("CHAVE")).AsInteger() <= 2 ? 1 : 0);
        q.Post();
    }
    lista->Dados.vSelecao = false;
    dialogs.ExpectMessage(TF_Titulo_Receber_Novo::PerguntaBoletos(2), ui::mrYes);
    bool mostrou = false;
    QList<QList<double>> relatorios;
    lista->MostraDivergenciasHomologacao = [&](const QList<double>& verificacoes) { relatorios << verificacoes; };
    dialogs.ExpectModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"), [&](ui::Form& form) {
        mostrou = true;
        form.Close();
    });
    dialogs.ExpectMessage(QStringLiteral("Não foi gerado o boleto de:\nTítulo B-2: Somente é permitido gerar boletos para títulos "
                                         "de Espécie Cobrança do Tipo Cobrança!"));
    lista->b_BoletoClick(nullptr);
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(problema(1), QString());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = 2")), 1);
    EXPECT_TRUE(relatorios.isEmpty()) << "a run no homologation check stopped showed the divergence report";

    // A run whose boleto dialog reports checks that stopped boletos (as the generation run
    // hands them to it): their divergences are previewed once, after the run; the next run
    // starts clean.
    lista->Dados.vSelecao = true;
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName(QStringLiteral("CHECK")).SetValue(q.FieldValues(QStringLiteral("CHAVE")).AsInteger() <= 2 ? 1 : 0);
        q.Post();
    }
    lista->Dados.vSelecao = false;
    dialogs.ExpectMessage(TF_Titulo_Receber_Novo::PerguntaBoletos(2), ui::mrYes);
    dialogs.ExpectModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"), [&](ui::Form& form) {
        lista->Detalhe->EstadoBoleto.vErroHomologacao = true;
        lista->Detalhe->EstadoBoleto.VerificacoesHomologacao << 41 << 42;
        form.Close();
    });
    dialogs.ExpectMessage(std::nullopt);
    lista->b_BoletoClick(nullptr);
    EXPECT_EQ(relatorios, (QList<QList<double>>{{41, 42}}));
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

// Reads the file with Python's csv module and returns its rows, or skips without Python.
QJsonArray LidoPeloPython(const QString& arquivo)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import csv, json, sys\n"
                                    "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                    "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                     arquivo});
    p.waitForFinished(-1);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

TEST_F(BoletosAbas, TheExportIsReadBackByPythonsCsvModule)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    Executa(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET RAZAO_SOCIAL = '=HYPERLINK(\"x\"), ACOUGUE \"BOM\" CORTE' WHERE CODIGO_CLIENTE = 100"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 1234.5, NUMERO_TITULO = '-12' WHERE SEQUENCIAL_TITULO_RECEBER = 1"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(new TF_Titulo_Receber_Novo());
    lista->setAttribute(Qt::WA_DeleteOnClose, false);
    lista->Dados.Abre(0, 1, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    const QString escolhido = pasta.filePath(QStringLiteral("titulos.CSV"));
    dialogs.ExpectOpenFile(escolhido);
    dialogs.ExpectMessage(QStringLiteral("Arquivo gerado !"));
    lista->b_exportarClick(nullptr);
    EXPECT_FALSE(QFile::exists(escolhido + QStringLiteral(".csv")));
    const QJsonArray linhas = LidoPeloPython(escolhido);
    ASSERT_EQ(linhas.size(), 2);
    const QJsonArray cabecalho = linhas[0].toArray();
    ASSERT_EQ(cabecalho.size(), 15);
    EXPECT_EQ(cabecalho[4].toString(), QStringLiteral("Descrição "));
    EXPECT_EQ(cabecalho[13].toString(), QStringLiteral("Tipo Baixa"));
    EXPECT_EQ(cabecalho[14].toString(), QStringLiteral(" Espécie Cobrança "));
    const QJsonArray titulo = linhas[1].toArray();
    ASSERT_EQ(titulo.size(), 15);
    EXPECT_EQ(titulo[1].toString(), QStringLiteral("1"));
    EXPECT_EQ(titulo[3].toString(), QStringLiteral("'-12"));
    EXPECT_EQ(titulo[4].toString(), QStringLiteral("'=HYPERLINK(\"x\"), ACOUGUE \"BOM\" CORTE").left(41));
    EXPECT_EQ(titulo[10].toString(), QStringLiteral("1234.50"));
    EXPECT_EQ(titulo[14].toString(), QStringLiteral("COBRANCA ITAU"));

    EXPECT_EQ(NomeArquivoCsv(QStringLiteral("a.csv")), QStringLiteral("a.csv"));
    EXPECT_EQ(NomeArquivoCsv(QStringLiteral("a")), QStringLiteral("a.csv"));
    EXPECT_EQ(CampoCsv(QStringLiteral("@SUM(A1)"), true), QStringLiteral("\"'@SUM(A1)\""));
    EXPECT_EQ(CampoCsv(QStringLiteral("+1"), false), QStringLiteral("\"+1\""));
    EXPECT_EQ(CampoCsv(QStringLiteral(" =1"), true), QStringLiteral("\"' =1\""));

    // An empty list: told, no file.
    lista->Dados.Abre(0, 999, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    dialogs.ExpectOpenFile(pasta.filePath(QStringLiteral("vazio")));
    dialogs.ExpectMessage(QStringLiteral("Não há dados para serem gerados !"));
    lista->b_exportarClick(nullptr);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("vazio.csv"))));
}

TEST_F(BoletosAbas, HistoryShowsTheWriteOffAndCommentsFollowTheirRights)
{
    HistoricoRecebimento h;
    h.Abre(1);
    EXPECT_FALSE(h.PossuiHistorico());
    h.Abre(3);
    ASSERT_TRUE(h.PossuiHistorico());
    EXPECT_EQ(h.Q_Baixa.FieldValues(QStringLiteral("ESPECIE")).AsString(), QStringLiteral("BAI"));
    EXPECT_EQ(h.Q_Baixa.FieldValues(QStringLiteral("VALOR")).AsFloat(), 300.0);
    EXPECT_EQ(h.Q_Baixa.FieldValues(QStringLiteral("VALOR_LIQUIDO")).AsFloat(), 300.0);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET MOEDA_ESTRANGEIRA1 = 2"));
    EXPECT_EQ(SomaRecebido(3).nacional.cents(), 30000);
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 3"));
    const ResumoRecebido dolar = SomaRecebido(3);
    EXPECT_EQ(dolar.nacional.cents(), 0);
    EXPECT_EQ(dolar.estrangeira1.cents(), 30000);

    Executa(QStringLiteral("INSERT INTO TORKA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                           "DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (1, 1, SYSDATE - 1, 'ligar amanhã', 'JOAO')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                           "DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (2, 1, SYSDATE, 'cliente pediu prazo', 'MARIA')"));
    ComentariosTituloReceber c;
    c.Abre(1);
    const auto posiciona = [&c](int id) {
        return c.Q_Comentario.Locate(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"), id);
    };
    struct Caso {
        int usuarioExclui, outrosExclui;
        bool cobranca;
        bool proprio, alheio;
    };
    const Caso casos[] = {
        {0, 0, false, false, false},
        {1, 0, false, true, false},
        {0, 1, false, false, false},
        {0, 1, true, true, true},
    };
    // The settings are the administrator's to change, on the screen's own connection.
    TornaAdministrador();
    for (const Caso& k : casos) {
        Executa(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET BO_PERMITE_USUARIO_EXCLUIR = %1, BO_PERMITE_OUTROS_EXCLUIR = %2")
                    .arg(k.usuarioExclui)
                    .arg(k.outrosExclui));
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_VEN.PARAMETROS_USUARIO_COBRANCA"));
        if (k.cobranca)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (1, 'JOAO')"));
        ASSERT_TRUE(posiciona(1));
        EXPECT_EQ(c.PodeExcluir(1), k.proprio) << k.usuarioExclui << k.outrosExclui << k.cobranca;
        ASSERT_TRUE(posiciona(2));
        EXPECT_EQ(c.PodeExcluir(1), k.alheio) << k.usuarioExclui << k.outrosExclui << k.cobranca;
    }
    ASSERT_TRUE(posiciona(2));
    EXPECT_FALSE(c.PodeAlterar());
    ASSERT_TRUE(posiciona(1));
    EXPECT_TRUE(c.PodeAlterar());
    c.Exclui();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.COMENTARIO_TITULO_RECEBER")), 1);
    c.Q_Comentario.Insert();
    c.Q_Comentario.FieldByName(QStringLiteral("COMENTARIO")).SetValue(QStringLiteral("novo acompanhamento"));
    c.Grava();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.COMENTARIO_TITULO_RECEBER WHERE USUARIO = 'JOAO' AND SEQUENCIAL_TITULO_RECEBER = 1 "
                                   "AND COMENTARIO = 'novo acompanhamento' AND DATA_OCORRENCIA IS NOT NULL")),
              1);
}

} // namespace
} // namespace torka::receivables::testing

namespace torka::receivables::testing {
namespace {

TEST_F(BoletosAbas, TheListReportTotalsTheTitlesShown)
{
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(new TF_Titulo_Receber_Novo());
    lista->setAttribute(Qt::WA_DeleteOnClose, false);
    lista->CheckBox2->setChecked(true);
    lista->Dados.Abre(0, 0, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N"));
    ASSERT_EQ(lista->Q_Titulo_Receber.RecordCount(), 5);
    QStringList textos;
    int paginas = 0;
    lista->MostraListagem = [&](report::Report& r) {
        const report::PreparedReport p = r.Prepare();
        paginas = p.PageCount();
        for (int i = 0; i < p.PageCount(); ++i)
            textos << p.PageTexts(i);
    };
    lista->B_Print->Click();
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(textos.contains(QStringLiteral("Listagem de Títulos a Receber")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Total")));
    EXPECT_TRUE(textos.contains(QStringLiteral("2.400,00"))) << textos.join(QLatin1Char('|')).toStdString();  // the five values
    EXPECT_TRUE(textos.contains(QStringLiteral("400,00")));  // received: 300 and 100
    EXPECT_TRUE(textos.contains(QStringLiteral("JOAO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("[X] Abertos   [X] Liquidados   [  ] Vencidos")));
}

} // namespace
} // namespace torka::receivables::testing
