// The NF-e through the kit after the batch: an EPEC note sent again by itself, a single
// submission the authority does not take, Resolve by receipt and by key, and two sends at once
// or one cut off after its claims.
#include "EnvioNFeKitTeste.h"

#include <QFile>

namespace torka::edoc {
namespace {

using testing::Chave;
using testing::EnvioNFeKitTest;
using testing::kRecibo;
using testing::Protocolo;
using testing::Regra;
using testing::RetornoConsulta;
using testing::RetornoEnvio;
using testing::RetornoRecibo;

TEST_F(EnvioNFeKitTest, AnEpecNoteStillProcessingIsSentAgainByItselfOnceAndARefusedSubmissionShowsItsCode)
{
    Autoridade({Regra("/autorizacao", "NFeAutorizacao4", RetornoEnvio(), 1),
                Regra("/retorno", "NFeRetAutorizacao4",
                      RetornoRecibo("104", "Lote processado", Protocolo(Chave(3), "124", "Lote com EPEC recebido (124)"))),
                Regra("/autorizacao", "NFeAutorizacao4", RetornoEnvio("225", "Rejeicao: Falha no Schema XML"))});
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 7003"));
    envio->modo = TFormaEmissao{4, QStringLiteral("EPEC"), QStringLiteral("Falha na internet")};
    RetornoKit epec;
    epec.id_documento = 7003;
    epec.situacao = QStringLiteral("P");
    epec.EPEC = true;
    epec.chaveAcesso = Chave(3);
    epec.numero_documento = QStringLiteral("000000003");
    envio->atualizarSituacaoNFe(epec, true);
    EXPECT_EQ(Pedidos("/autorizacao"), 1) << "sent again once, though it came back in processing again";
    EXPECT_TRUE(servidor->requests().value(0).body.contains("<NFe xmlns"));
    EXPECT_EQ(Pedidos("/retorno"), 1);
    EXPECT_TRUE(esperas.isEmpty()) << "the single note's result is asked at once";
    EXPECT_EQ(Situacao(7003), QStringLiteral("P"));
    EXPECT_EQ(Coluna(7003, "NUMERO_RECIBO"), QString::fromLatin1(kRecibo));
    EXPECT_TRUE(LinhaCom(QStringLiteral("já foi reenviada neste envio"))) << Log().toStdString();
    EXPECT_EQ(epec.codigoRetorno, QStringLiteral("124"));
    EXPECT_EQ(epec.descricaoRetorno, QStringLiteral("NFe emitida em Contingência EPEC"));

    // The next single submission is refused: its own code and reason, the note left for Resolve.
    log.clear();
    RetornoKit r;
    envio->enviarNFeIndividual(7003, Chave(3), r);
    EXPECT_EQ(Pedidos("/retorno"), 1) << "nothing is consulted for a submission not received";
    const auto linha = LinhaCom(QStringLiteral("NFe: 000000003 : Código 225  Rejeicao: Falha no Schema XML"));
    ASSERT_TRUE(linha) << Log().toStdString();
    EXPECT_EQ(linha->cor, QColor(Qt::red));
    EXPECT_EQ(Situacao(7003), QStringLiteral("P"));
}

TEST_F(EnvioNFeKitTest, ResolveTakesTheWholeBatchByItsReceiptWhenTheUserAgreesAndSkipsNotesNoLongerProcessing)
{
    Autoridade({Regra("/retorno", "NFeRetAutorizacao4",
                      RetornoRecibo("104", "Lote processado",
                                    Protocolo(Chave(5), "110", "Uso Denegado", "135260000000005") +
                                        Protocolo(Chave(3), "100", "Autorizado o uso da NF-e", "135260000000003") +
                                        Protocolo(Chave(4), "100", "Autorizado o uso da NF-e", "135260000000004")))});
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', NUMERO_RECIBO = '%1' "
                                   "WHERE ID_NOTA_FISCAL IN (7003, 7004, 7005)")
                        .arg(QString::fromLatin1(kRecibo)));
    ExecutaComoDono({"UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7005",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = 'XML GUARDADO' WHERE ID_NOTA_FISCAL = 7004"});
    for (int n : {3, 4}) {
        QFile f(QDir(nfe.DiretorioXmlDestinatario).filePath(Chave(n) + QStringLiteral("-nfe.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<nfeProc>%1</nfeProc>").arg(n).toUtf8());
    }
    QStringList perguntas;
    envio->confirmar = [&](const QString& p) {
        perguntas << p;
        return true;
    };
    Seleciona(QStringLiteral("7003"));
    envio->resolverNFeFacade(selecao);
    EXPECT_EQ(perguntas,
              QStringList{QStringLiteral("Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?")});
    EXPECT_EQ(Pedidos("/retorno"), 1);
    EXPECT_EQ(Pedidos("/consulta"), 0);
    EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
    EXPECT_EQ(Situacao(7004), QStringLiteral("A")) << "a note of the same batch outside the selection";
    EXPECT_EQ(Coluna(7004, "NUMERO_PROTOCOLO"), QStringLiteral("135260000000004"));
    EXPECT_EQ(Situacao(7005), QStringLiteral("A")) << "a note no longer processing is not touched";
    EXPECT_EQ(Coluna(7003, "ARQUIVO_NFE"), QStringLiteral("<nfeProc>3</nfeProc>"));
    EXPECT_EQ(Coluna(7004, "ARQUIVO_NFE"), QStringLiteral("XML GUARDADO")) << "a stored XML is kept";
}

TEST_F(EnvioNFeKitTest, ResolveGoesNoteByNoteForABatchOfOneAnswerNoAndANoteWithoutKeyAndOnlyInTheNormalMode)
{
    Autoridade({Regra("/consulta", "NFeConsultaProtocolo4",
                      RetornoConsulta(Chave(3), "100", "Autorizado o uso da NF-e",
                                      Protocolo(Chave(3), "100", "Autorizado o uso da NF-e", "135260000000003")),
                      1),
                Regra("/consulta", "NFeConsultaProtocolo4",
                      RetornoConsulta(Chave(4), "217", "Rejeicao: NF-e nao consta na base de dados da SEFAZ"), 1),
                Regra("/retorno", "NFeRetAutorizacao4", RetornoRecibo("104", "Lote processado"))});
    ExecutaComoDono({"UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', NUMERO_RECIBO = '351000000000077', FORMA_EMISSAO = 6 "
                     "WHERE ID_NOTA_FISCAL IN (7003, 7004)",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 7006"});
    Seleciona(QStringLiteral("7003, 7004, 7006"));

    envio->modo = TFormaEmissao{4, QStringLiteral("EPEC"), QStringLiteral("Falha na internet")};
    envio->resolverNFeFacade(selecao);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!")});
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Situacao(7003), QStringLiteral("P"));

    // Normal mode: the batch of the current note has two notes, the user answers No.
    envio->modo = TFormaEmissao{};
    bool perguntou = false;
    envio->confirmar = [&](const QString&) { return perguntou = true, false; };
    envio->resolverNFeFacade(selecao);
    EXPECT_TRUE(perguntou);
    EXPECT_EQ(Pedidos("/retorno"), 1);
    EXPECT_EQ(Pedidos("/consulta"), 2) << "two notes with a key, each consulted";
    EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
    EXPECT_EQ(Coluna(7003, "NUMERO_PROTOCOLO"), QStringLiteral("135260000000003"));
    EXPECT_EQ(Situacao(7004), QStringLiteral("D")) << "the authority does not know it";
    EXPECT_EQ(Coluna(7004, "FORMA_EMISSAO"), QStringLiteral("1"));
    EXPECT_EQ(Situacao(7006), QStringLiteral("D"));
    EXPECT_TRUE(LinhaCom(QStringLiteral("NFe Resolvida!!")));
    EXPECT_TRUE(LinhaCom(QStringLiteral("Consultando NFe ...")));

    // A batch of one is never asked by its receipt.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', NUMERO_RECIBO = '351000000000088' "
                                   "WHERE ID_NOTA_FISCAL = 7004"));
    perguntou = false;
    Seleciona(QStringLiteral("7004"));
    envio->resolverNFeFacade(selecao);
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(Pedidos("/retorno"), 1);
    EXPECT_EQ(Pedidos("/consulta"), 3);
}

// A send stopped as a killed process stops: no handler runs.
struct Morte {};

TEST_F(EnvioNFeKitTest, TwoSendsAtOnceSendEachNoteOnceAndASendCutOffAfterItsClaimsSendsNothingAndResolveFreesTheNotes)
{
    Autoridade({Regra("/autorizacao", "NFeAutorizacao4", RetornoEnvio()),
                Regra("/retorno", "NFeRetAutorizacao4",
                      RetornoRecibo("104", "Lote processado",
                                    Protocolo(Chave(3), "100", "Autorizado o uso da NF-e", "135260000000003") +
                                        Protocolo(Chave(4), "100", "Autorizado o uso da NF-e", "135260000000004"))),
                Regra("/consulta", "NFeConsultaProtocolo4",
                      RetornoConsulta(Chave(3), "217", "Rejeicao: NF-e nao consta na base de dados da SEFAZ"), 1),
                Regra("/consulta", "NFeConsultaProtocolo4",
                      RetornoConsulta(Chave(4), "217", "Rejeicao: NF-e nao consta na base de dados da SEFAZ"), 1)});
    // Cut off after the claims.
    Seleciona(QStringLiteral("7003, 7004"));
    envio->pontoDeTeste = [](const char* ponto) {
        if (std::string(ponto) == "nfe-reservada")
            throw Morte{};
    };
    RetornoKit r;
    EXPECT_THROW(envio->enviarLoteNFe(selecao, r), Morte);
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Situacao(7003), QStringLiteral("P"));
    EXPECT_TRUE(Coluna(7003, "NUMERO_RECIBO").isEmpty());

    // Resolve finds the authority never got them and frees them for a new send.
    envio->pontoDeTeste = {};
    envio->resolverNFeFacade(selecao);
    EXPECT_EQ(Situacao(7003), QStringLiteral("D"));
    EXPECT_EQ(Situacao(7004), QStringLiteral("D"));

    // Two sends at once: the second, started while the first holds its claims, sends nothing.
    EnvioNFeKit outro(nfe, [this](const QString& t, const QColor& c) { log.push_back({t, c}); }, {});
    outro.aguardar = [](int) {};
    envio->pontoDeTeste = [&](const char* ponto) {
        if (std::string(ponto) != "nfe-reservada")
            return;
        db::Query mesma;
        testing::AbreSelecao(mesma, QStringLiteral("7003, 7004"));
        RetornoKit nada;
        outro.enviarLoteNFe(mesma, nada);
    };
    log.clear();
    Seleciona(QStringLiteral("7003, 7004"));
    envio->enviarLoteNFe(selecao, r);
    EXPECT_EQ(Pedidos("/autorizacao"), 1);
    EXPECT_EQ(servidor->requests().value(2).body.count("<NFe xmlns"), 2) << servidor->requests().size();
    EXPECT_TRUE(LinhaCom(QStringLiteral("NFe 3 não entrou no lote: não está mais em digitação.")));
    EXPECT_TRUE(LinhaCom(QStringLiteral("Nenhuma NFe entrou no lote.")));
    EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
    EXPECT_EQ(Situacao(7004), QStringLiteral("A"));
}

} // namespace
} // namespace torka::edoc
