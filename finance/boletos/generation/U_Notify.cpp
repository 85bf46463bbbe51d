#include "finance/boletos/generation/U_Notify.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Format.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>

namespace torka::notificacao {

bool TEntidade::adicionarTag(const Variant& variavel, const Variant& valor)
{
    ListaTags.append({variavel.AsString(), valor.isNull() ? QString() : valor.AsString()});
    return true;
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString& Caminho)
{
    const QFileInfo info(Caminho);
    if (!info.isFile())
        return QString();
    const double bytes = static_cast<double>(info.size());
    if (bytes < 1024)
        return FormatFloat(QStringLiteral("0"), bytes) + QStringLiteral(" bytes");
    if (bytes < 1024.0 * 1024)
        return FormatFloat(QStringLiteral("0.0"), bytes / 1024) + QStringLiteral(" KB");
    return FormatFloat(QStringLiteral("0.0"), bytes / (1024.0 * 1024)) + QStringLiteral(" MB");
}

namespace {

double proximaNotificacao(const QString& banco)
{
    db::Query q(banco);
    q.SQL().SetText(QStringLiteral("SELECT TORKA.SQ_NOTIFICACAO.NEXTVAL ID FROM DUAL"));
    q.Open();
    const double id = q.Fields(0).AsFloat();
    q.Close();
    return id;
}

// The statements of one call, each prepared once: a notification has a row per placeholder.
using Comandos = std::map<QString, std::unique_ptr<db::Query>>;

void executa(Comandos& comandos, const QString& banco, const QString& sql,
             const std::vector<std::pair<QString, Variant>>& valores)
{
    std::unique_ptr<db::Query>& comando = comandos[sql];
    if (!comando) {
        comando = std::make_unique<db::Query>(banco);
        comando->SQL().SetText(sql);
    }
    db::Query& q = *comando;
    for (const auto& [nome, valor] : valores)
        q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
}

} // namespace

bool TF_Notify::notificar(const QList<QPair<QString, std::shared_ptr<TNotificacoes>>>& ListaNotificacoes)
{
    const QString banco = QStringLiteral("Data_Base");
    // The attachments are read before anything is written.
    std::vector<std::vector<QByteArray>> arquivos;
    for (const auto& item : ListaNotificacoes) {
        std::vector<QByteArray> deste;
        for (const auto& anexo : item.second->ListaAnexos) {
            QFile f(anexo.second->caminhoArquivo.AsString());
            if (!f.open(QIODevice::ReadOnly))
                return false;
            deste.push_back(f.readAll());
        }
        arquivos.push_back(std::move(deste));
    }

    db::Database* database = db::Database::Find(banco);
    const bool propria = !database->InTransaction();
    if (propria)
        database->StartTransaction();
    try {
        db::Savepoint ponto(*database);
        Comandos comandos;
        for (qsizetype i = 0; i < ListaNotificacoes.size(); ++i) {
            const TNotificacoes& n = *ListaNotificacoes[i].second;
            const double id = proximaNotificacao(banco);
            executa(comandos, banco,
                    QStringLiteral("INSERT INTO TORKA.NOTIFICACAO (ID_NOTIFICACAO, CHAVE, TABELA, REMETENTE, DESTINATARIO, "
                                   "ASSUNTO, MENSAGEM, NOME, CODIGO_EMPRESA, ID_PROCESSO, ID_ENTIDADE, SITUACAO, "
                                   "USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:ID, :CHAVE, :TABELA, :REMETENTE, :DESTINATARIO, "
                                   ":ASSUNTO, :MENSAGEM, :NOME, :CODIGO_EMPRESA, :ID_PROCESSO, :ID_ENTIDADE, 'P', USER, SYSDATE)"),
                    {{QStringLiteral("ID"), id}, {QStringLiteral("CHAVE"), n.chave.AsString()},
                     {QStringLiteral("TABELA"), n.tabela.AsString()}, {QStringLiteral("REMETENTE"), n.remetente.AsString()},
                     {QStringLiteral("DESTINATARIO"), n.destinatario.AsString()},
                     {QStringLiteral("ASSUNTO"), n.assunto.AsString()}, {QStringLiteral("MENSAGEM"), n.mensagem.AsString()},
                     {QStringLiteral("NOME"), n.nome.AsString()}, {QStringLiteral("CODIGO_EMPRESA"), n.codigoEmpresa},
                     {QStringLiteral("ID_PROCESSO"), n.idProcesso}, {QStringLiteral("ID_ENTIDADE"), n.Entidade.idEntidade}});
            int ordem = 0;
            for (const auto& [variavel, valor] : n.Entidade.ListaTags)
                executa(comandos, banco,
                        QStringLiteral("INSERT INTO TORKA.NOTIFICACAO_TAG (ID_NOTIFICACAO, ORDEM, VARIAVEL, VALOR) "
                                       "VALUES (:ID, :ORDEM, :VARIAVEL, :VALOR)"),
                        {{QStringLiteral("ID"), id}, {QStringLiteral("ORDEM"), ++ordem},
                         {QStringLiteral("VARIAVEL"), variavel}, {QStringLiteral("VALOR"), valor}});
            for (qsizetype a = 0; a < n.ListaAnexos.size(); ++a) {
                const TAnexo& anexo = *n.ListaAnexos[a].second;
                executa(comandos, banco,
                        QStringLiteral("INSERT INTO TORKA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO, NOME_ARQUIVO, TAMANHO_ARQUIVO, ARQUIVO) "
                                       "VALUES (:ID, :NOME, :TAMANHO, :ARQUIVO)"),
                        {{QStringLiteral("ID"), id}, {QStringLiteral("NOME"), anexo.nomeArquivo.AsString()},
                         {QStringLiteral("TAMANHO"), anexo.tamanhoArquivo.AsString()},
                         {QStringLiteral("ARQUIVO"), Variant::blob(arquivos[static_cast<size_t>(i)][static_cast<size_t>(a)])}});
            }
        }
        ponto.Release();
    } catch (...) {
        if (propria)
            database->Rollback();
        throw;
    }
    if (propria)
        database->Commit();
    return true;
}

} // namespace torka::notificacao
