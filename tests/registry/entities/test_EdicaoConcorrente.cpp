// Two workstations on one database file: while one has the entity editor open (its phones,
// e-mails and the entity's change pending), another writes to the same tables, the same entity
// and any other table, without waiting; the first to save wins, the second is told
// and nothing of either is lost without a word; Cancel leaves nothing, OK writes it all, and a
// killed editor leaves nothing and locks nothing.
#include "ContatosNaTela.h"
#include "EntidadeFixture.h"
#include "ProcessFiles.h"

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Savepoint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace torka::registry::testing {
namespace {

const char* const kVariavelEstacaoA = "TORKA_ESTACAO_A_ARQUIVO";

const char* const kPendentesDe500 =
    "SELECT (SELECT COUNT(*) FROM TORKA_VEN.TELEFONE_ENTIDADE WHERE ID_ENTIDADE = 500) || ' ' || (SELECT COUNT(*) FROM "
    "TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 500) || ' ' || (SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE "
    "WHERE ID_ENTIDADE = 500) || ' ' || (SELECT FANTASIA FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500) FROM DUAL";

class EdicaoConcorrenteTest : public EntidadeTest {
public:
    // What a second workstation's statement gives (its rows, or its error) while this process
    // waits in its event loop, as a screen waits for its user.
    QString NaOutraEstacao(const QString& sql) const
    {
        QProcess p;
        QEventLoop espera;
        QObject::connect(&p, &QProcess::finished, &espera, &QEventLoop::quit);
        QObject::connect(&p, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
        p.start(QStringLiteral(TORKA_DB_PROBE), {arquivo, sql});
        espera.exec();
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
    }
    void TearDown() override
    {
        RegistraEditorPapel(Papel::Transportadora, std::move(anterior_));
        EntidadeTest::TearDown();
    }
    // The carrier's editor, as a role tab: its link row written inside the entity's edit.
    void RegistraTransportadora()
    {
        anterior_ = RegistraEditorPapel(Papel::Transportadora, [](TF_Entidade2_Detalhe& e) {
            e.cadastro.GaranteTransacao();
            e.cadastro.GravaRelacionamento(Papel::Transportadora);
        });
    }

private:
    AbreEditorPapel anterior_;
};

// The user opens a role tab (its return writes the edit so far, as the editor always did), then
// fills phones, an e-mail and the entity's name between waits; the other workstation adds a
// phone of its own to the same entity, changes another column of the same row and writes an
// unrelated table meanwhile. Cancel drops what the editor kept pending and OK writes it all; the
// other workstation's writes stay in both cases, and every phone has a number of its own.
TEST_F(EdicaoConcorrenteTest, OutraEstacaoGravaComOEditorAbertoEOOkOuOCancelarDecidemSoOQueEDele)
{
    RegistraTransportadora();
    for (const bool ok : {false, true}) {
        const int pais = ok ? 3 : 2;
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Detalhe&>(f);
            editor.findChild<QRadioButton*>(QStringLiteral("rbTransportadora"))->setChecked(true);
            editor.bbEditTipoEntidade->Click();
            Telefone(editor, "Comercial", "32105000");
            EXPECT_EQ(NaOutraEstacao(QStringLiteral(
                          "INSERT INTO TORKA_VEN.TELEFONE_ENTIDADE (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, TIPO_TELEFONE, DDD, "
                          "NUMERO_TELEFONE) VALUES (TORKA_VEN.SQ_TELEFONE_ENTIDADE.NEXTVAL, 500, 'RE', 11, '55554444')")),
                      QString());
            Email(editor, "FA", "financeiro@bomcorte.com.br");
            editor.qryEntidade.Edit();
            editor.qryEntidade.FieldByName(QStringLiteral("FANTASIA")).SetAsString(QStringLiteral("CORTE NOBRE"));
            EXPECT_EQ(NaOutraEstacao(QStringLiteral(
                          "UPDATE TORKA_VEN.ENTIDADE SET OBSERVACAO = 'VISTA PELA ESTACAO B' WHERE ID_ENTIDADE = 500")),
                      QString());
            EXPECT_EQ(NaOutraEstacao(QStringLiteral("INSERT INTO TORKA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES "
                                                    "(%1, 1058, 'ARGENTINA')")
                                         .arg(pais)),
                      QString());
            Telefone(editor, "Celular", "987654321");
            EXPECT_EQ(NaOutraEstacao(QString::fromLatin1(kPendentesDe500)),
                      ok ? QStringLiteral("2 0 3 BOM CORTE") : QStringLiteral("1 0 3 BOM CORTE"))
                << "nothing the open editor keeps pending is seen outside";
            if (!ok)
                dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
            (ok ? editor.B_Grava : editor.B_Sair)->Click();
        });
        EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ok ? ui::mrOk : ui::mrCancel);
        ui::FreeAndNil(F_Entidade2_Detalhe);
        EXPECT_EQ(Probe(QString::fromLatin1(kPendentesDe500)),
                  ok ? QStringLiteral("4 1 3 CORTE NOBRE") : QStringLiteral("1 0 3 BOM CORTE"))
            << ok;
        EXPECT_EQ(Probe(QStringLiteral("SELECT OBSERVACAO || ' ' || (SELECT DESCRICAO FROM TORKA_FIS.PAIS WHERE ID_PAIS = %1) "
                                       "FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")
                            .arg(pais)),
                  QStringLiteral("VISTA PELA ESTACAO B ARGENTINA"))
            << ok;
    }
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(DISTINCT ID_TELEFONE_ENTIDADE) FROM TORKA_VEN.TELEFONE_ENTIDADE")),
              QStringLiteral("4"));
}

// Station A edits entity 500 and station B saves a change to it first. A change of a column B
// left alone is saved beside B's (and the role rows take the entity as it now stands); a
// change of the column B changed is refused and told, before or after A's row was applied,
// and B's value stays.
TEST_F(EdicaoConcorrenteTest, DuasEstacoesNaMesmaEntidadeAPrimeiraGanhaEASegundaESabe)
{
    struct Caso {
        const char* coluna;
        const char* valor;
        bool aplicaAntes;  // A's row applied (pending) before B saves
        bool recusada;
    };
    for (const Caso& caso : {Caso{"FONE", "1133334444", false, false}, Caso{"FONE", "1133334444", true, false},
                             Caso{"NOME", "NOME DA ESTACAO A", false, true}, Caso{"NOME", "NOME DA ESTACAO A", true, true}}) {
        const QString rotulo = QStringLiteral("%1 %2").arg(QLatin1String(caso.coluna)).arg(caso.aplicaAntes);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET NOME = 'ACOUGUE BOM CORTE LTDA', FONE = NULL WHERE "
                                       "ID_ENTIDADE = 500"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET RAZAO_SOCIAL = 'ACOUGUE BOM CORTE LTDA', FONE = NULL "
                                       "WHERE ID_ENTIDADE = 500"));
        CadastroEntidade a;
        a.Prepara(500, false);
        a.qryEntidade.Edit();
        a.qryEntidade.FieldByName(QLatin1String(caso.coluna)).SetAsString(QLatin1String(caso.valor));
        if (caso.aplicaAntes)
            a.Aplica();
        // B saves its new name as its editor does: the entity and its client copy.
        for (const char* b : {"UPDATE TORKA_VEN.ENTIDADE SET NOME = 'NOME DA ESTACAO B' WHERE ID_ENTIDADE = 500",
                              "UPDATE TORKA_FIN.CLIENTE SET RAZAO_SOCIAL = 'NOME DA ESTACAO B' WHERE ID_ENTIDADE = 500"})
            EXPECT_EQ(NaOutraEstacao(QString::fromLatin1(b)), QString()) << rotulo.toStdString();
        bool contou = false;
        try {
            if (!caso.aplicaAntes)
                a.Aplica();
            if (!a.Confirma()) {
                contou = a.MensagemFalha().contains(QStringLiteral("alterado por outra estação de trabalho"));
                EXPECT_TRUE(a.AlteracoesPendentes()) << "the refused edit is still there";
            }
        } catch (const db::DatabaseError& e) {
            contou = e.Message().contains(QStringLiteral("alterado por outra estação de trabalho"));
            EXPECT_EQ(a.qryEntidade.FieldByName(QLatin1String(caso.coluna)).AsString(), QLatin1String(caso.valor))
                << "the user's typing is kept";
        }
        EXPECT_EQ(contou, caso.recusada) << rotulo.toStdString();
        a.Descarta();
        EXPECT_EQ(Probe(QStringLiteral("SELECT E.NOME || '|' || E.FONE || '|' || C.RAZAO_SOCIAL || '|' || C.FONE FROM "
                                       "TORKA_VEN.ENTIDADE E JOIN TORKA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE "
                                       "WHERE E.ID_ENTIDADE = 500")),
                  caso.recusada ? QStringLiteral("NOME DA ESTACAO B||NOME DA ESTACAO B|")
                                : QStringLiteral("NOME DA ESTACAO B|1133334444|NOME DA ESTACAO B|1133334444"))
            << rotulo.toStdString();
    }
}

// A row the edit deletes or changes while another workstation changes it (or a row beside it):
// the edit's save is refused, with nothing of it written, only where the two meet.
TEST_F(EdicaoConcorrenteTest, LinhaExcluidaOuAlteradaQueOutraEstacaoMudouRecusaSoQuandoEAMesma)
{
    struct Caso {
        const char* daEdicao;
        int telefoneDeB;
        bool recusada;
        const char* telefone71;  // count and DDD-number of phone 71 afterwards
    };
    for (const Caso& caso :
         {Caso{"DELETE FROM TORKA_VEN.TELEFONE_ENTIDADE WHERE ID_TELEFONE_ENTIDADE = 71", 71, true, "1 11-99999999"},
          Caso{"DELETE FROM TORKA_VEN.TELEFONE_ENTIDADE WHERE ID_TELEFONE_ENTIDADE = 71", 72, false, "0"},
          Caso{"UPDATE TORKA_VEN.TELEFONE_ENTIDADE SET NUMERO_TELEFONE = '30303030' WHERE ID_TELEFONE_ENTIDADE = 71", 71, true,
               "1 11-99999999"},
          Caso{"UPDATE TORKA_VEN.TELEFONE_ENTIDADE SET DDD = 21 WHERE ID_TELEFONE_ENTIDADE = 71", 71, false, "1 21-99999999"}}) {
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_VEN.TELEFONE_ENTIDADE"));
        for (int id : {71, 72})
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.TELEFONE_ENTIDADE (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, "
                                           "TIPO_TELEFONE, DDD, NUMERO_TELEFONE) VALUES (%1, 500, 'CO', 11, '1010%1')")
                                .arg(id));
        const QString rotulo = QStringLiteral("%1 / %2").arg(QLatin1String(caso.daEdicao)).arg(caso.telefoneDeB);
        CadastroEntidade a;
        a.Prepara(500, false);
        a.GaranteTransacao();
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QLatin1String(caso.daEdicao));
        q.ExecSQL();
        EXPECT_EQ(NaOutraEstacao(QStringLiteral("UPDATE TORKA_VEN.TELEFONE_ENTIDADE SET NUMERO_TELEFONE = '99999999' WHERE "
                                                "ID_TELEFONE_ENTIDADE = %1")
                                     .arg(caso.telefoneDeB)),
                  QString())
            << rotulo.toStdString();
        EXPECT_EQ(a.Confirma(), !caso.recusada) << rotulo.toStdString();
        if (caso.recusada)
            EXPECT_TRUE(a.MensagemFalha().contains(QStringLiteral("TORKA_VEN.TELEFONE_ENTIDADE"))) << a.MensagemFalha().toStdString();
        a.Descarta();
        EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(DDD || '-' || NUMERO_TELEFONE) FROM "
                                       "TORKA_VEN.TELEFONE_ENTIDADE WHERE ID_TELEFONE_ENTIDADE = 71")),
                  QLatin1String(caso.telefone71))
            << rotulo.toStdString();
    }
}

// A wait that comes in the middle of a save (a question asked inside its savepoint) keeps the
// transaction through it, so the savepoint is still there to be released or undone; the wait
// after it lets the file go as any other.
TEST_F(EdicaoConcorrenteTest, EsperaNoMeioDeUmaGravacaoNaoPerdeOPontoDeSalvamento)
{
    const auto esperaOUsuario = [] {
        QEventLoop usuario;
        QTimer::singleShot(20, &usuario, &QEventLoop::quit);
        usuario.exec();
    };
    for (const bool desfaz : {false, true}) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET OBSERVACAO = NULL WHERE ID_ENTIDADE = 500"));
        CadastroEntidade a;
        a.Prepara(500, false);
        a.GaranteTransacao();
        {
            db::Savepoint ponto(a.Base());
            db::Query q(QStringLiteral("Data_Base"));
            q.SQL().SetText(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET OBSERVACAO = 'NO MEIO' WHERE ID_ENTIDADE = 500"));
            q.ExecSQL();
            esperaOUsuario();
            if (desfaz)
                ASSERT_NO_THROW(ponto.RollbackTo());
            else
                ASSERT_NO_THROW(ponto.Release());
        }
        esperaOUsuario();
        EXPECT_EQ(NaOutraEstacao(QStringLiteral("UPDATE TORKA_FIS.PAIS SET DESCRICAO = 'BRASIL' WHERE ID_PAIS = 1")), QString());
        ASSERT_TRUE(a.Confirma());
        EXPECT_EQ(Probe(QStringLiteral("SELECT NVL(OBSERVACAO, '-') FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")),
                  desfaz ? QStringLiteral("-") : QStringLiteral("NO MEIO"));
    }
}

// "&Novo" saves the entity and begins the next one at once: the new entity's number is drawn in
// its own short transaction, so another workstation drawing from the same sequence while the
// new entity waits for its user gets the next number, and writes the same table meanwhile.
TEST_F(EdicaoConcorrenteTest, NovoComecaAProximaEntidadeSemPrenderOArquivoNemRepetirONumero)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    F_Entidade2_Detalhe->B_Novo->Click();
    const int nova = F_Entidade2_Detalhe->cadastro.IdEntidade();
    ASSERT_GT(nova, 500);
    EXPECT_EQ(NaOutraEstacao(QStringLiteral("SELECT TORKA_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL")), QString::number(nova + 1));
    EXPECT_EQ(NaOutraEstacao(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET OBSERVACAO = 'B' WHERE ID_ENTIDADE = 500")),
              QString());
    F_Entidade2_Detalhe->cadastro.Descarta();
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(OBSERVACAO) FROM TORKA_VEN.ENTIDADE")), QStringLiteral("1 B"));
}

// A user who reads every message before answering it: the message is the real one, up in its
// own event loop; while it is up whatever the test gives runs (another workstation's write),
// then the button the script answers with is clicked, as the user's click would.
class UsuarioQuePensa : public ui::DialogService {
public:
    UsuarioQuePensa(ui::ScriptedDialogs& roteiro, std::function<void()> pensa)
        : roteiro_(roteiro), pensa_(std::move(pensa)), escopo_(*this)
    {
    }
    ui::DialogAnswer Execute(const ui::DialogCall& call) override
    {
        const ui::DialogAnswer resposta = roteiro_.Execute(call);
        if (call.kind != ui::DialogKind::Message)
            return resposta;
        QMessageBox::StandardButton botao = QMessageBox::Ok;
        for (const auto& [resultado, qt] : {std::pair{ui::mrYes, QMessageBox::Yes}, {ui::mrNo, QMessageBox::No},
                                            {ui::mrCancel, QMessageBox::Cancel}, {ui::mrOk, QMessageBox::Ok}})
            if (resposta.result == resultado)
                botao = qt;
        QTimer relogio;
        relogio.setInterval(20);
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa || !caixa->isVisible())
                return;
            relogio.stop();
            pensa_();
            if (QAbstractButton* b = caixa->button(botao))
                b->click();
            else
                caixa->reject();
        });
        relogio.start();
        ui::DialogService* eu = ui::SetDialogService(nullptr);
        const ui::DialogAnswer real = ui::Dialogs().Execute(call);
        ui::SetDialogService(eu);
        return real;
    }
    void ModalShown(ui::Form& form) override { roteiro_.ModalShown(form); }

private:
    ui::ScriptedDialogs& roteiro_;
    std::function<void()> pensa_;
    ui::DialogServiceScope escopo_;
};

// The user asks to leave with "Sair" and the close is refused (he cancels the question, or a
// check or another workstation's change keeps the editor open): while he reads each dialog and
// after it, with the editor still open and its edit pending, another workstation writes to the
// same entity and to another table without waiting for him (its wait ends in a few seconds,
// far short of the usual one).
TEST_F(EdicaoConcorrenteTest, SairRecusadoNaoPrendeOArquivoEnquantoOUsuarioPensa)
{
    enum class Recusa { Cancela, ConflitoAoGravar, NovaSemPapel };
    for (const Recusa caso : {Recusa::Cancela, Recusa::ConflitoAoGravar, Recusa::NovaSemPapel}) {
        const QString rotulo = QString::number(static_cast<int>(caso));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET FANTASIA = 'BOM CORTE' WHERE ID_ENTIDADE = 500"));
        int escrita = 0;
        QStringList falhas;
        const auto outraEstacaoGrava = [&] {
            qputenv("TORKA_PROBE_WAIT_MS", "3000");
            for (const QString& sql :
                 {QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET OBSERVACAO = 'B%1' WHERE ID_ENTIDADE = 500").arg(++escrita),
                  QStringLiteral("UPDATE TORKA_FIS.PAIS SET DESCRICAO = 'BRASIL %1' WHERE ID_PAIS = 1").arg(escrita)})
                if (const QString r = NaOutraEstacao(sql); !r.isEmpty())
                    falhas << r;
            qunsetenv("TORKA_PROBE_WAIT_MS");
        };
        UsuarioQuePensa usuario(dialogs, outraEstacaoGrava);
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(caso == Recusa::NovaSemPapel ? 0 : 500, caso == Recusa::NovaSemPapel);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Detalhe&>(f);
            if (caso == Recusa::NovaSemPapel) {
                editor.qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).SetAsString(QStringLiteral("45.997.418/0001-53"));
                editor.qryEntidade.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("NOVA ENTIDADE LTDA"));
                for (const auto& [coluna, valor] :
                     {std::pair{"RG_INSCRICAO", "ISENTO"}, {"CEP", "01310-100"}, {"ENDERECO", "AVENIDA PAULISTA"},
                      {"NUMERO", "1"}, {"BAIRRO", "BELA VISTA"}, {"CIDADE", "SAO PAULO"}, {"UF", "SP"}})
                    editor.qryEntidade.FieldByName(QLatin1String(coluna)).SetAsString(QLatin1String(valor));
            } else {
                Telefone(editor, "Comercial", "32105000");
                editor.qryEntidade.Edit();
                editor.qryEntidade.FieldByName(QStringLiteral("FANTASIA")).SetAsString(QStringLiteral("CORTE NOBRE"));
            }
            if (caso == Recusa::ConflitoAoGravar)
                EXPECT_EQ(NaOutraEstacao(QStringLiteral(
                              "UPDATE TORKA_VEN.ENTIDADE SET FANTASIA = 'DA ESTACAO B' WHERE ID_ENTIDADE = 500")),
                          QString());
            dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), caso == Recusa::Cancela ? ui::mrCancel : ui::mrYes);
            if (caso != Recusa::Cancela)
                dialogs.ExpectMessage(std::nullopt);
            editor.B_Sair->Click();
            const int antes = escrita;
            outraEstacaoGrava();
            EXPECT_GT(escrita, antes + (caso == Recusa::Cancela ? 0 : 1)) << rotulo.toStdString();
            EXPECT_TRUE(editor.isVisible()) << rotulo.toStdString();
            dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
            editor.B_Sair->Click();
        });
        EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrCancel) << rotulo.toStdString();
        ui::FreeAndNil(F_Entidade2_Detalhe);
        EXPECT_TRUE(falhas.isEmpty()) << rotulo.toStdString() << ": " << falhas.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(Probe(QStringLiteral("SELECT OBSERVACAO FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")),
                  QStringLiteral("B%1").arg(escrita))
            << rotulo.toStdString();
    }
}

// A second workstation starts the host program on the same file while this one has the entity
// editor open with its changes pending: the host writes its session rows at start, runs its
// job and ends with success, without waiting for the editor; the editor then saves all of its
// changes beside what the host wrote.
TEST_F(EdicaoConcorrenteTest, SegundoHostIniciaETrabalhaComOEditorAberto)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    int codigo = -1;
    QString saida;
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& editor = static_cast<TF_Entidade2_Detalhe&>(f);
        Telefone(editor, "Comercial", "32105000");
        editor.qryEntidade.Edit();
        editor.qryEntidade.FieldByName(QStringLiteral("FANTASIA")).SetAsString(QStringLiteral("CORTE NOBRE"));
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TORKA_PASSWORD"), QStringLiteral("Segredo1"));
        host.setProcessEnvironment(env);
        QEventLoop espera;
        QObject::connect(&host, &QProcess::finished, &espera, &QEventLoop::quit);
        QObject::connect(&host, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
        host.start(QStringLiteral(TORKA_HOST_PATH), {QStringLiteral("--database"), arquivo, QStringLiteral("--library"),
                                                      QStringLiteral(TORKA_LIBRARY_PATH), QStringLiteral("--user"),
                                                      QStringLiteral("JOAO"), QStringLiteral("--company"),
                                                      QStringLiteral("1"), QStringLiteral("status")});
        espera.exec();
        host.waitForFinished();
        codigo = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
        saida = QString::fromUtf8(host.readAllStandardOutput()) + QString::fromUtf8(host.readAllStandardError());
        editor.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Usuário: JOAO"))) << saida.toStdString();
    EXPECT_EQ(Probe(QString::fromLatin1(kPendentesDe500)), QStringLiteral("1 0 2 CORTE NOBRE"));
}

// Station A, in a process of its own: entity 500 opened, its phone changed and applied, a role
// row written, then it waits for its user until it is killed.
TEST(EstacaoA, EditaEEsperaOUsuario)
{
    const QByteArray arquivo = qgetenv(kVariavelEstacaoA);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de duas estações";
    ui::Application::Instance();
    const auto database = ConectaFilho(arquivo);
    CadastroEntidade c;
    c.Prepara(500, false);
    c.qryEntidade.Edit();
    c.qryEntidade.FieldByName(QStringLiteral("FONE")).SetAsString(QStringLiteral("1199998888"));
    c.Aplica();
    c.GravaRelacionamento(Papel::Transportadora);
    std::fprintf(stderr, "ESTACAO A ESPERANDO\n");
    std::fflush(stderr);
    QEventLoop usuario;
    usuario.exec();
    FAIL() << "a estação deveria ter sido interrompida";
}

TEST_F(EdicaoConcorrenteTest, EditorDeOutroProcessoAbertoNaoPrendeNadaEMortoNaoDeixaNada)
{
    QProcess estacaoA;
    test::startTestChild(estacaoA, QStringLiteral("EstacaoA.*"), {{QString::fromLatin1(kVariavelEstacaoA), arquivo}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(estacaoA, "ESTACAO A ESPERANDO", saida)) << saida.toStdString();
    // A waits with its edit pending: the file is free for this station, on the same row and
    // on any other table.
    EXPECT_EQ(Probe(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET OBSERVACAO = 'B' WHERE ID_ENTIDADE = 500")), QString());
    EXPECT_EQ(Probe(QStringLiteral("INSERT INTO TORKA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (2, 1058, 'ARGENTINA')")),
              QString());
    const QString retrato = QStringLiteral(
        "SELECT NVL(FONE, '-') || ' ' || OBSERVACAO || ' ' || (SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE "
        "ID_ENTIDADE = 500) || ' ' || (SELECT COUNT(*) FROM TORKA_FIS.PAIS) FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500");
    EXPECT_EQ(Probe(retrato), QStringLiteral("- B 2 2"));
    estacaoA.kill();
    estacaoA.waitForFinished();
    EXPECT_EQ(Probe(retrato), QStringLiteral("- B 2 2")) << "nothing of the killed editor's";
    // And this station edits the same entity to its end.
    CadastroEntidade c;
    c.Prepara(500, false);
    c.qryEntidade.Edit();
    c.qryEntidade.FieldByName(QStringLiteral("FONE")).SetAsString(QStringLiteral("1155556666"));
    c.Aplica();
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(retrato), QStringLiteral("1155556666 B 2 2"));
}

} // namespace
} // namespace torka::registry::testing
