// The modality dataset on a database made from the schema files: the query's account
// defaults (the supplier's, then its entity's active account), a new row's defaults
// and its save, a refused post that leaves the row as typed, a save that fails half
// way and writes nothing, the cut of published codes into a row by a field map, the
// supplier update with its right and audit row, and the serial reader through a
// pseudo-terminal pair.
#include "finance/treasury/modalities/AtualizaFornecedor.h"
#include "finance/treasury/modalities/CorteCodigoBarra.h"
#include "finance/treasury/modalities/LeitorCodBar.h"
#include "finance/treasury/modalities/ModalidadeDataset.h"

#include "ModalidadesFixture.h"
#include "platform/values/Exceptions.h"

#include <QSignalSpy>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace torka::modalidades {
namespace {

using testing::Modalidades;

TEST_F(Modalidades, AccountDefaultsComeFromTheSupplierThenItsEntity)
{
    ModalidadeDataset& d = Abre(1002, 20, 500);
    ASSERT_EQ(d.Q_Titulo_Modalidade.RecordCount(), 2);
    ASSERT_TRUE(d.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(501)));
    // The supplier has no account: the entity's active one.
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 1);
    EXPECT_EQ(Campo("CODIGO_AGENCIA_FORNECEDOR").AsString(), QStringLiteral("3064"));
    EXPECT_EQ(Campo("CONTA_CORRENTE_FORNECEDOR").AsString(), QStringLiteral("222"));
    EXPECT_EQ(Campo("DIGITO_CONTA_FORNECEDOR").AsString(), QStringLiteral("7"));
    EXPECT_EQ(Campo("TIPO_PESSOA_FAVORECIDO").AsString(), QStringLiteral("F"));
    EXPECT_EQ(Campo("BANCO_MODALIDADE").AsString(), QStringLiteral("Itaú"));
    EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL_LANCADO").AsFloat(), 300);
    // The row's own values win.
    ASSERT_TRUE(d.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(502)));
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 237);
    EXPECT_EQ(Campo("CONTA_CORRENTE_FORNECEDOR").AsString(), QStringLiteral("999"));
    EXPECT_EQ(Campo("BANCO_CREDITO").AsString(), QStringLiteral("Bradesco"));
}

TEST_F(Modalidades, ANewRowTakesItsDefaultsAndIsSavedWithTheShownAccount)
{
    ModalidadeDataset& d = Abre(1001, 10, 1000);
    d.Q_Titulo_Modalidade.Append();
    EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO").AsString(), QStringLiteral("01"));
    EXPECT_DOUBLE_EQ(Campo("VALOR").AsFloat(), 1000);
    EXPECT_EQ(Campo("TIPO_CONTA").AsString(), QStringLiteral("2"));
    const double id = Campo("ID_TITULO_PAGAR_MODALIDADE").AsFloat();
    EXPECT_GT(id, 0);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    Campo("VALOR").SetAsFloat(600);
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
    Campo("CODIGO_AGENCIA_FORNECEDOR").SetAsString(QStringLiteral("1500"));
    Campo("CONTA_CORRENTE_FORNECEDOR").SetAsString(QStringLiteral("45678"));
    Campo("DIGITO_CONTA_FORNECEDOR").SetAsString(QStringLiteral("9"));
    d.Grava();
    const QString onde = QStringLiteral(" FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = %1").arg(id);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR") + onde).AsFloat(), 600);
    EXPECT_EQ(valor(QStringLiteral("SELECT CONTA_CORRENTE") + onde).AsString(), QStringLiteral("45678"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DIGITO_CONTA_CORRENTE") + onde).AsString(), QStringLiteral("9"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO_INDICE") + onde).AsInteger(), 1);
    // A second row: the value still to assign.
    d.Reabre();
    d.Q_Titulo_Modalidade.Append();
    EXPECT_DOUBLE_EQ(Campo("VALOR").AsFloat(), 400);
    // More than the title's net value is refused and nothing is written.
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    Campo("VALOR").SetAsFloat(401);
    dialogs.ExpectMessage(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
    EXPECT_THROW(d.Grava(), EAbort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsInteger(), 1);
}

TEST_F(Modalidades, ARefusedPostLeavesTheRowAsTyped)
{
    ModalidadeDataset& d = Abre(1001, 10, 1000);
    d.Q_Titulo_Modalidade.Append();
    // The Bradesco digits rule would fill the digits, then the missing paying bank refuses.
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("31"));
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
    Campo("CODIGO_AGENCIA_FORNECEDOR").SetAsString(QStringLiteral("1234"));
    Campo("DIGITO_AGENCIA_FORNECEDOR").SetAsString(QStringLiteral("X"));
    Campo("CONTA_CORRENTE_FORNECEDOR").SetAsString(QStringLiteral("12345"));
    Campo("DIGITO_CONTA_FORNECEDOR").SetAsString(QStringLiteral("Y"));
    Campo("VALOR").SetAsFloat(10);
    dialogs.ExpectMessage(QStringLiteral("É necessário informar o Banco! "));
    EXPECT_THROW(d.Q_Titulo_Modalidade.Post(), EAbort);
    EXPECT_EQ(d.Q_Titulo_Modalidade.State(), db::DataSetState::Insert);
    EXPECT_EQ(Campo("DIGITO_AGENCIA_FORNECEDOR").AsString(), QStringLiteral("X"));
    EXPECT_EQ(Campo("DIGITO_CONTA_FORNECEDOR").AsString(), QStringLiteral("Y"));
    // With the bank the rules pass and their completions are saved.
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    d.Grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT DIGITO_AGENCIA_FORNECEDOR FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsString(),
              QStringLiteral("3"));
}

TEST_F(Modalidades, ASaveThatFailsHalfWayWritesNothing)
{
    ModalidadeDataset& d = Abre(1002, 20, 500);
    ASSERT_TRUE(d.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(501)));
    d.Q_Titulo_Modalidade.Edit();
    Campo("VALOR").SetAsFloat(150);
    d.Q_Titulo_Modalidade.Post();
    ASSERT_TRUE(d.Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(502)));
    d.Q_Titulo_Modalidade.Edit();
    Campo("VALOR").SetAsFloat(50);
    d.Q_Titulo_Modalidade.Post();
    // Another workstation removed the second row meanwhile: its update changes no row.
    db->exec(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 502"));
    EXPECT_THROW(d.Grava(), Exception);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 501")).AsFloat(), 200);
    EXPECT_TRUE(d.Q_Titulo_Modalidade.UpdatesPending());
}

TEST_F(Modalidades, PublishedCodesAreCutIntoTheRowAfterTheirCheckDigits)
{
    LinhaModalidade l;
    l.Define(QStringLiteral("ID_TIPO_CODBAR"), Variant(7));
    l.Define(QStringLiteral("CAMPO_LIVRE"), Variant("ANTERIOR"));
    // Bradesco's published line "23793.02108 90189.000004 01005.212103 4 83120000001000".
    const QString linha = QStringLiteral("23793021089018900000401005212103483120000001000");
    const QString codigo = CodigoDaLinhaBoleto(linha);
    ResultadoCorte r = SetarCodBarraBoleto(l, codigo, TipoLayout::CodigoBarra);
    ASSERT_FALSE(r.recusa) << r.recusa->texto.toStdString();
    EXPECT_TRUE(r.cortado);
    EXPECT_EQ(l.Texto(QStringLiteral("CODIGO_BANCO")), QStringLiteral("237"));
    EXPECT_EQ(l.Texto(QStringLiteral("MOEDA")), QStringLiteral("9"));
    EXPECT_EQ(l.Texto(QStringLiteral("DIGITO_CODIGO_BARRA")), QStringLiteral("4"));
    EXPECT_EQ(l.Texto(QStringLiteral("FATOR_VENCIMENTO")), QStringLiteral("8312"));
    EXPECT_DOUBLE_EQ(l.Numero(QStringLiteral("VALOR_DOCUMENTO")), 10.00);
    // The two rows of the free field are joined; the old value is gone.
    EXPECT_EQ(l.Texto(QStringLiteral("CAMPO_LIVRE")), codigo.mid(19, 25));

    // The line's map: value 1000 cents -> 10,00.
    LinhaModalidade doLinha;
    doLinha.Define(QStringLiteral("ID_TIPO_CODBAR"), Variant(7));
    ASSERT_TRUE(SetarCodBarraBoleto(doLinha, linha, TipoLayout::LinhaDigitavel).cortado);
    EXPECT_DOUBLE_EQ(doLinha.Numero(QStringLiteral("VALOR_DOCUMENTO")), 10.0);
}

TEST_F(Modalidades, ARefusedCutChangesNothing)
{
    LinhaModalidade l;
    l.Define(QStringLiteral("ID_TIPO_CODBAR"), Variant(7));
    l.Define(QStringLiteral("VALOR_DOCUMENTO"), Variant(55.0));
    l.Define(QStringLiteral("CAMPO_LIVRE"), Variant("ANTERIOR"));
    const LinhaModalidade antes = l;
    const QString codigo = QStringLiteral("23794831200000010003021090189000000100521210");
    struct Caso {
        QString entrada;
        const char* inicio;
    } casos[] = {
        {codigo.left(43), "Atenção! Quantidade de dígitos do Código de Barra é insuficiente"},
        {codigo.left(9) + QStringLiteral("0000O") + codigo.mid(14), "Atenção! O Código de Barra ou a Linha"},
        {codigo.left(4) + QStringLiteral("5") + codigo.mid(5), "Atenção! Dígito Verificador não confere!"},
    };
    const ResultadoCorte certo = [&] { LinhaModalidade c = l; return SetarCodBarraBoleto(c, codigo, TipoLayout::CodigoBarra); }();
    ASSERT_FALSE(certo.recusa) << certo.recusa->texto.toStdString();
    for (const Caso& c : casos) {
        const ResultadoCorte r = SetarCodBarraBoleto(l, c.entrada, TipoLayout::CodigoBarra);
        ASSERT_TRUE(r.recusa) << c.entrada.toStdString();
        EXPECT_TRUE(r.recusa->texto.startsWith(QString::fromUtf8(c.inicio))) << r.recusa->texto.toStdString();
        EXPECT_EQ(l, antes);
    }
    EXPECT_TRUE(SetarCodBarraBoleto(l, codigo.left(43), TipoLayout::CodigoBarra)
                    .recusa->texto.endsWith(QStringLiteral("até a posição 44 e o código de barras informado possui apenas 43 posições.")));
    // "!" and an empty entry do nothing, nor does a row without a bar-code type.
    EXPECT_FALSE(SetarCodBarraBoleto(l, QStringLiteral("!"), TipoLayout::CodigoBarra).cortado);
    LinhaModalidade semTipo;
    EXPECT_FALSE(SetarCodBarraBoleto(semTipo, codigo, TipoLayout::CodigoBarra).cortado);
}

TEST_F(Modalidades, SupplierUpdateNeedsItsRightAndLeavesAnAuditRow)
{
    LinhaModalidade l;
    l.Define(QStringLiteral("CODIGO_BANCO_MODALIDADE"), Variant(1));
    l.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), Variant("01"));
    l.Define(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), Variant(237));
    l.Define(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), Variant("2372"));
    l.Define(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), Variant("8"));
    l.Define(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), Variant("777"));
    l.Define(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), Variant("0"));
    const QString conta = QStringLiteral("SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '/' || CONTA_CORRENTE_FORNECEDOR "
                                         "FROM TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10");
    const QString logs = QStringLiteral("SELECT COUNT(*) FROM TORKA.LOG_TORKA");

    db->exec(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ATUALIZA_BANCO_FORNECEDOR = 0"));
    ResultadoAtualizacao r = AtualizaCadastroFornecedor(l, 10, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    EXPECT_FALSE(r.atualizado);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (")));
    EXPECT_EQ(valor(conta).AsString(), QStringLiteral("341/1500/45678"));
    EXPECT_EQ(valor(logs).AsInteger(), 0);

    db->exec(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ATUALIZA_BANCO_FORNECEDOR = 1"));
    r = AtualizaCadastroFornecedor(l, 10, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    EXPECT_TRUE(r.atualizado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Dados atualizados!"));
    EXPECT_EQ(valor(conta).AsString(), QStringLiteral("237/2372/777"));
    EXPECT_EQ(valor(logs).AsInteger(), 1);
    const QString obs = valor(QStringLiteral("SELECT OBSERVACAO FROM TORKA.LOG_TORKA")).AsString();
    EXPECT_TRUE(obs.contains(QStringLiteral("conta_corrente_fornecedor=45678"))) << obs.toStdString();
    EXPECT_TRUE(obs.contains(QStringLiteral("conta_corrente_fornecedor=777"))) << obs.toStdString();

    // A PIX modality of a PIX bank copies the key, checked and stored by its form.
    l.Define(QStringLiteral("CODIGO_BANCO_MODALIDADE"), Variant(237));
    l.Define(QStringLiteral("MODALIDADE_PAGAMENTO"), Variant("45"));
    l.Define(QStringLiteral("TIPO_CHAVE"), Variant("04"));
    l.Define(QStringLiteral("CHAVE_PIX"), Variant("B6295EE1-F054-47D1-9E90-EE57B74F60D9"));
    r = AtualizaCadastroFornecedor(l, 10, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    EXPECT_TRUE(r.atualizado);
    EXPECT_EQ(valor(QStringLiteral("SELECT CHAVE_PIX FROM TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10")).AsString(),
              QStringLiteral("b6295ee1-f054-47d1-9e90-ee57b74f60d9"));
    EXPECT_EQ(valor(logs).AsInteger(), 2);
    // A failing audit row undoes the update: the supplier keeps its key.
    // (The log's own guards keep the table from being dropped: a trigger of the test refuses the row.)
    db->session().exec("CREATE TRIGGER teste_log_recusado BEFORE INSERT ON torka__log_torka "
                       "BEGIN SELECT RAISE(ABORT, 'ORA-00942: table or view does not exist'); END");
    l.Define(QStringLiteral("CHAVE_PIX"), Variant("0f8fad5b-d9cb-469f-a165-70867728950e"));
    r = AtualizaCadastroFornecedor(l, 10, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    EXPECT_FALSE(r.atualizado);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Erro ao atualizar os dados do fornecedor. ("))) << r.mensagem.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT CHAVE_PIX FROM TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10")).AsString(),
              QStringLiteral("b6295ee1-f054-47d1-9e90-ee57b74f60d9"));
    db->session().exec("DROP TRIGGER teste_log_recusado");
    // A malformed key changes nothing.
    l.Define(QStringLiteral("CHAVE_PIX"), Variant("nao-e-uuid"));
    r = AtualizaCadastroFornecedor(l, 10, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    EXPECT_FALSE(r.atualizado);
    EXPECT_EQ(valor(logs).AsInteger(), 2) << "no audit row of its own";
}

// ---- the serial reader -----------------------------------------------------------

class PseudoTerminal {
public:
    PseudoTerminal()
    {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            return;
        path_ = QString::fromLocal8Bit(name);
        termios raw{};
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
    }
    ~PseudoTerminal()
    {
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    bool Ok() const { return master_ >= 0; }
    const QString& Path() const { return path_; }
    void Send(const QByteArray& b) { ASSERT_EQ(write(master_, b.constData(), b.size()), b.size()); }

private:
    int master_ = -1, slave_ = -1;
    QString path_;
};

TEST(LeitorCodBar, SettingsRowOnThePort)
{
    devices::SerialSettings inicial;
    struct Caso {
        ParametrosLeitor p;
        int baud, dados;
        devices::StopBits parada;
        devices::Parity paridade;
        devices::FlowControl fluxo;
    } casos[] = {
        {{"ttyS1", 19200, 7, 1.5, "Par", "Hardware"}, 19200, 7, devices::StopBits::OneAndHalf, devices::Parity::Even,
         devices::FlowControl::Hardware},
        {{"ttyS1", 57600, 9, 2, "Ímpar", "Software"}, 9600, 8, devices::StopBits::Two, devices::Parity::Odd,
         devices::FlowControl::Software},
        {{"ttyS1", 4800, 5, 1, "Marca", "Nenhum"}, 4800, 5, devices::StopBits::One, devices::Parity::Mark,
         devices::FlowControl::None},
        {{"ttyS1", 2400, 8, 3, "outro", "outro"}, 2400, 8, devices::StopBits::Two, devices::Parity::Space,
         devices::FlowControl::None},
    };
    for (const Caso& c : casos) {
        const devices::SerialSettings s = AplicaParametros(inicial, c.p);
        EXPECT_EQ(s.Port, QStringLiteral("ttyS1"));
        EXPECT_EQ(s.BaudRate, c.baud);
        EXPECT_EQ(s.DataBits, c.dados);
        EXPECT_EQ(s.Stop, c.parada);
        EXPECT_EQ(s.ParityBits, c.paridade);
        EXPECT_EQ(s.Flow, c.fluxo);
    }
    EXPECT_EQ(EntradaDoPacote(1, {}, QStringLiteral("31")), QStringLiteral("edtCodBarBB"));
    EXPECT_EQ(EntradaDoPacote(237, QStringLiteral("CNAB 240"), QStringLiteral("11")),
              QStringLiteral("EdtCodBarraBradescoCtaTriComCodigoBarra"));
    EXPECT_EQ(EntradaDoPacote(237, QStringLiteral("CNAB 240"), QStringLiteral("31")), QStringLiteral("edtCodBarBradesco"));
    EXPECT_EQ(EntradaDoPacote(237, {}, QStringLiteral("11")), QStringLiteral("ed_Codigo_Barra"));
    EXPECT_TRUE(EntradaDoPacote(104, {}, QStringLiteral("31")).isEmpty());
}

TEST_F(Modalidades, AReaderPacketFramedByCrLfIsTrimmedAndHandedOver)
{
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Ok());
    db->exec(QStringLiteral("INSERT INTO TORKA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, "
                            "BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) VALUES (1, 'CAIXA01', '")
             + terminal.Path() + QStringLiteral("', 9600, 8, 1, 'Nenhum', 'Nenhum')"));
    LeitorCodBar leitor;
    // No row for another workstation: the port stays closed.
    EXPECT_TRUE(leitor.AbreConexao(1, QStringLiteral("outra")));
    EXPECT_FALSE(leitor.ComPortLeitor.Connected());
    ASSERT_TRUE(leitor.AbreConexao(1, QStringLiteral("caixa01")));
    ASSERT_TRUE(leitor.ComPortLeitor.Connected());
    QSignalSpy lidos(&leitor, &LeitorCodBar::CodigoLido);
    terminal.Send(" 2379483120000001000302109018900000");
    terminal.Send("0100521210 \r\n");
    while (lidos.count() < 1 && lidos.wait(10000)) {
    }
    ASSERT_EQ(lidos.count(), 1);
    EXPECT_EQ(lidos.at(0).at(0).toString(), QStringLiteral("23794831200000010003021090189000000100521210"));
    // A port that cannot be opened is reported, and the screen carries on.
    ParametrosLeitor ruim;
    ruim.porta = QStringLiteral("/dev/nao-existe");
    EXPECT_FALSE(leitor.AbreConexao(ruim));
}

} // namespace
} // namespace torka::modalidades
