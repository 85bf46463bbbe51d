// The notification queue: the address rule, the markers, which attachments go with which
// recipient, and a notification written with its files or not at all.
#include "../../edoc/EdocFixture.h"

#include "core/notifications/Notificacoes.h"

namespace torka::edoc::testing {
namespace {

using notificacao::TAnexo;
using notificacao::TNotificacoes;

TEST(EmailNotificacao, TheAddressRule)
{
    struct Caso {
        const char* email;
        bool valido;
    };
    const Caso casos[] = {
        {"ab@cd.ef", true},            // eight characters
        {"a@cd.ef", false},            // seven
        {"ana@empresa.com.br", true},
        {"ana.@empresa.com", false},   // "." before the "@"
        {"ana@.empresa.com", false},   // "." after the "@"
        {".ana@empresa.com", false},
        {"ana@empresa.com.", false},
        {"@anaempresa.com", false},
        {"anaempresa.com@", false},
        {"ana@emp@resa.com", false},   // two "@"
        {"ana@empresacom", false},     // no "."
        {"joão@empresa.com", false},   // an accent anywhere
        {"ana@empresa.com;", false},
        {"ana(1)@empresa.com", false},
        {"", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(notificacao::EmailValido(QString::fromUtf8(c.email)), c.valido) << c.email;
}

TEST(EmailNotificacao, MarkersAreReplacedWithoutRegardToCase)
{
    notificacao::TEntidade e;
    e.adicionarTag(QStringLiteral("<CLIENTE>"), QStringLiteral("ACOUGUE"));
    e.adicionarTag(QStringLiteral("<NOTA>"), Variant());
    EXPECT_EQ(notificacao::SubstituiVariavelMensagem(e.ListaTags, QStringLiteral("<cliente>, nota <Nota>; <CLIENTE>")),
              QStringLiteral("ACOUGUE, nota ; ACOUGUE"));
}

TEST(EmailNotificacao, SizesAsTheScreenShowsThem)
{
    EXPECT_EQ(notificacao::TamanhoFormatado(1024), QStringLiteral("1024 bytes"));
    EXPECT_EQ(notificacao::TamanhoFormatado(1025 * 1024), QStringLiteral("1 Mb"));
    EXPECT_EQ(notificacao::TamanhoArquivoBytes(QStringLiteral("/nao/existe")), -1);
}

class FilaNotificacao : public EdocTest {
protected:
    QString Arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    std::shared_ptr<TAnexo> Anexo(const QString& nome, const QString& caminho, double entidade)
    {
        auto a = std::make_shared<TAnexo>();
        a->nomeArquivo = nome;
        a->caminhoArquivo = caminho;
        a->idEntidade = entidade;
        return a;
    }
    std::shared_ptr<TNotificacoes> Notificacao(double entidade, const QString& nome)
    {
        auto n = std::make_shared<TNotificacoes>();
        n->chave = QString::number(entidade);
        n->tabela = QStringLiteral("TORKA_VEN.ENTIDADE");
        n->remetente = QStringLiteral("cobranca@demo.com.br");
        n->destinatario = QStringLiteral("fin@cliente.com.br");
        n->assunto = QStringLiteral("Boletos de <cliente>");
        n->mensagem = QStringLiteral("Anexos: <lista_anexo>");
        n->nome = nome;
        n->codigoEmpresa = 1;
        n->idProcesso = 1;
        n->Entidade.idEntidade = entidade;
        n->Entidade.adicionarTag(QStringLiteral("<CLIENTE>"), nome);
        n->Entidade.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
        return n;
    }
    QStringList avisos;
    std::function<void(const QString&)> avisa = [this](const QString& t) { avisos << t; };
};

TEST_F(FilaNotificacao, EachRecipientGetsTheCommonFilesAndItsOwn)
{
    const QString comum = Arquivo(QStringLiteral("comum.pdf"), "%PDF comum");
    const QString deSete = Arquivo(QStringLiteral("sete.pdf"), "%PDF do sete");
    auto sete = Notificacao(7, QStringLiteral("SETE LTDA"));
    auto oito = Notificacao(8, QStringLiteral("OITO LTDA"));
    for (auto& n : {sete, oito}) {
        n->ListaAnexos.append({QStringLiteral("comum.pdf"), Anexo(QStringLiteral("comum.pdf"), comum, 0)});
        n->ListaAnexos.append({QStringLiteral("sete.pdf"), Anexo(QStringLiteral("sete.pdf"), deSete, 7)});
    }
    ASSERT_TRUE(notificacao::notificar({{QStringLiteral("7"), sete}, {QStringLiteral("8"), oito}}, nullptr, avisa))
        << avisos.join('\n').toStdString();
    // Read as the sender program reads the queue: on a connection of its own.
    const auto linha = [this](const char* chave) {
        return ValorEmOutraConexao(QStringLiteral(
                   "SELECT ASSUNTO || '|' || MENSAGEM || '|' || TIPO || '|' || ENVIADO || '|' || ID_PROCESSO_NOTIFICACAO || '|' || "
                   "USUARIO_CRIACAO || '|' || TABELA FROM TORKA.NOTIFICACAO WHERE CHAVE = '%1'").arg(QString::fromLatin1(chave)));
    };
    EXPECT_EQ(linha("7"), QStringLiteral("Boletos de SETE LTDA|Anexos: comum.pdf; sete.pdf|E|0|1|ANA|TORKA_VEN.ENTIDADE"));
    EXPECT_EQ(linha("8"), QStringLiteral("Boletos de OITO LTDA|Anexos: comum.pdf|E|0|1|ANA|TORKA_VEN.ENTIDADE"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral(
                  "SELECT COUNT(*) FROM TORKA.NOTIFICACAO_ANEXO A JOIN TORKA.NOTIFICACAO N ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO "
                  "WHERE N.CHAVE = '7'")),
              QStringLiteral("2"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral(
                  "SELECT A.NOME_ARQUIVO FROM TORKA.NOTIFICACAO_ANEXO A JOIN TORKA.NOTIFICACAO N ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO "
                  "WHERE N.CHAVE = '8'")),
              QStringLiteral("comum.pdf"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT A.ANEXO FROM TORKA.NOTIFICACAO_ANEXO A JOIN TORKA.NOTIFICACAO N ON "
                                   "N.ID_NOTIFICACAO = A.ID_NOTIFICACAO WHERE N.CHAVE = '7' AND A.NOME_ARQUIVO = 'sete.pdf'"))
                  .AsBlob(),
              QByteArray("%PDF do sete"));
    EXPECT_TRUE(avisos.isEmpty());
}

// A notification whose file cannot be read is not left in the queue without it: it is rolled
// back and named, and the next one is written. The answer is false, as not every one was.
TEST_F(FilaNotificacao, ANotificationWhoseFileFailsIsNotQueuedAndTheNextOneIs)
{
    const QString comum = Arquivo(QStringLiteral("comum.pdf"), "%PDF comum");
    auto sete = Notificacao(7, QStringLiteral("SETE LTDA"));
    sete->ListaAnexos.append({QStringLiteral("comum.pdf"), Anexo(QStringLiteral("comum.pdf"), comum, 0)});
    sete->ListaAnexos.append({QStringLiteral("sumiu.pdf"), Anexo(QStringLiteral("sumiu.pdf"), dir.filePath("sumiu.pdf"), 0)});
    auto oito = Notificacao(8, QStringLiteral("OITO LTDA"));
    QStringList falhas;
    EXPECT_FALSE(notificacao::notificar({{QStringLiteral("7"), sete}, {QStringLiteral("8"), oito}}, &falhas, avisa));
    EXPECT_EQ(falhas, QStringList{QStringLiteral("7 - SETE LTDA")});
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: "))) << avisos[0].toStdString();
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) || ':' || MAX(CHAVE) FROM TORKA.NOTIFICACAO")), QStringLiteral("1:8"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO_ANEXO")), QStringLiteral("0"));
    EXPECT_FALSE(notificacao::notificar({}, nullptr, avisa));
}

// Inside a caller's transaction each notification is a savepoint: a failed one is undone
// alone, the written one stays for the caller to commit.
TEST_F(FilaNotificacao, InsideTheCallersTransactionAFailureIsUndoneAlone)
{
    auto sete = Notificacao(7, QStringLiteral("SETE LTDA"));
    sete->ListaAnexos.append({QStringLiteral("sumiu.pdf"), Anexo(QStringLiteral("sumiu.pdf"), dir.filePath("sumiu.pdf"), 0)});
    auto oito = Notificacao(8, QStringLiteral("OITO LTDA"));
    database->StartTransaction();
    EXPECT_FALSE(notificacao::notificar({{QStringLiteral("7"), sete}, {QStringLiteral("8"), oito}}, nullptr, avisa));
    EXPECT_TRUE(database->InTransaction());
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO")), QStringLiteral("0"));
    database->Commit();
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) || ':' || MAX(CHAVE) FROM TORKA.NOTIFICACAO")), QStringLiteral("1:8"));
}

} // namespace
} // namespace torka::edoc::testing
