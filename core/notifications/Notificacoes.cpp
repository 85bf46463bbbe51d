#include "core/notifications/Notificacoes.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Format.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace torka::notificacao {

bool TEntidade::adicionarTag(const TTag& tag)
{
    ListaTags.append({tag.variavel.AsString(), tag});
    return true;
}

bool TEntidade::adicionarTag(const Variant& variavel, const Variant& valor)
{
    TTag tag;
    tag.variavel = variavel;
    tag.valor = valor;
    return adicionarTag(tag);
}

QString SubstituiVariavelMensagem(const QList<QPair<QString, TTag>>& ListaTags, const QString& mensagemOriginal)
{
    QString mensagem = mensagemOriginal;
    for (const auto& item : ListaTags) {
        if (item.first.isEmpty())
            continue;
        const TTag& tag = item.second;
        mensagem.replace(item.first, tag.valor.isNull() ? QString() : tag.valor.AsString(), Qt::CaseInsensitive);
    }
    return mensagem;
}

namespace {

const QString kBanco = QStringLiteral("Data_Base");

bool vaiComEntidade(const TAnexo& anexo, const Variant& idEntidade)
{
    const Variant& dono = anexo.idEntidade;
    if (dono.isNull() || dono.AsString().trimmed().isEmpty() || dono.AsFloat() == 0)
        return true;
    return !idEntidade.isNull() && dono.AsFloat() == idEntidade.AsFloat();
}

QString textoErro(const std::exception_ptr& erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw FalhaAnexo(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()).toStdString());
    return f.readAll();
}

} // namespace

struct GravadorNotificacoes::Consultas {
    db::Query notificacao{kBanco}, anexo{kBanco}, sequencia{kBanco}, sequenciaAnexo{kBanco};
};

namespace {

const QString kSequencia = QStringLiteral("TORKA.SQ_NOTIFICACAO");
const QString kSequenciaAnexo = QStringLiteral("TORKA.SQ_NOTIFICACAO_ANEXO");

} // namespace

GravadorNotificacoes::GravadorNotificacoes() : consultas_(std::make_unique<Consultas>())
{
    consultas_->notificacao.SQL().SetText(QStringLiteral(
        "INSERT INTO TORKA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, "
        "REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) VALUES (:ID_NOTIFICACAO, "
        ":ID_PROCESSO_NOTIFICACAO, SYSDATE, TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, "
        ":CHAVE, :CODIGO_EMPRESA)"));
    consultas_->anexo.SQL().SetText(QStringLiteral(
        "INSERT INTO TORKA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) "
        "VALUES (:ID_NOTIFICACAO_ANEXO, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)"));
}

GravadorNotificacoes::~GravadorNotificacoes() = default;

void GravadorNotificacoes::Grava(const TNotificacoes& n, const QList<const TAnexo*>& anexos, const QString& assunto,
                                 const QString& mensagem)
{
    db::Query& insereNotificacao = consultas_->notificacao;
    db::Query& insereAnexo = consultas_->anexo;
    db::EmUmaTransacao(*db::Database::Find(kBanco), [&] {
        const double id = ProximoSequencial(consultas_->sequencia, kSequencia);
        insereNotificacao.ParamByName(QStringLiteral("ID_NOTIFICACAO")).SetAsFloat(id);
        insereNotificacao.ParamByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).SetValue(n.idProcesso);
        insereNotificacao.ParamByName(QStringLiteral("REMETENTE")).SetValue(n.remetente.AsString());
        insereNotificacao.ParamByName(QStringLiteral("DESTINATARIO")).SetValue(n.destinatario.AsString());
        insereNotificacao.ParamByName(QStringLiteral("ASSUNTO")).SetValue(assunto);
        insereNotificacao.ParamByName(QStringLiteral("MENSAGEM")).SetValue(mensagem);
        insereNotificacao.ParamByName(QStringLiteral("TABELA")).SetValue(n.tabela.AsString());
        insereNotificacao.ParamByName(QStringLiteral("CHAVE")).SetValue(n.chave.AsString());
        insereNotificacao.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(n.codigoEmpresa);
        insereNotificacao.ExecSQL();
        for (const TAnexo* anexo : anexos) {
            const QByteArray bytes = lerArquivo(anexo->caminhoArquivo.AsString());
            try {
                insereAnexo.ParamByName(QStringLiteral("ID_NOTIFICACAO_ANEXO"))
                    .SetAsFloat(ProximoSequencial(consultas_->sequenciaAnexo, kSequenciaAnexo));
                insereAnexo.ParamByName(QStringLiteral("ID_NOTIFICACAO")).SetAsFloat(id);
                insereAnexo.ParamByName(QStringLiteral("ANEXO")).SetValue(Variant::blob(bytes));
                insereAnexo.ParamByName(QStringLiteral("NOME_ARQUIVO")).SetValue(anexo->nomeArquivo.AsString());
                insereAnexo.ExecSQL();
            } catch (const std::exception& e) {
                throw FalhaAnexo(e.what());
            }
        }
    });
}

void gravarNotificacao(const TNotificacoes& n, const QList<const TAnexo*>& anexos, const QString& assunto, const QString& mensagem)
{
    GravadorNotificacoes().Grava(n, anexos, assunto, mensagem);
}

bool notificar(const ListaNotificacoes& pListaNotificacoes, QStringList* falhas, const std::function<void(const QString&)>& aviso)
{
    GravadorNotificacoes gravador;
    return notificar(gravador, pListaNotificacoes, falhas, aviso);
}

bool notificar(GravadorNotificacoes& gravador, const ListaNotificacoes& pListaNotificacoes, QStringList* falhas,
               const std::function<void(const QString&)>& aviso)
{
    const auto mostra = [&aviso](const QString& texto) {
        if (aviso)
            aviso(texto);
        else
            ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK);
    };
    bool todas = !pListaNotificacoes.isEmpty();
    for (const auto& item : pListaNotificacoes) {
        const TNotificacoes& n = *item.second;
        QList<const TAnexo*> anexos;
        QStringList nomes;
        for (const auto& a : n.ListaAnexos)
            if (vaiComEntidade(*a.second, n.Entidade.idEntidade)) {
                anexos << a.second.get();
                nomes << a.second->nomeArquivo.AsString();
            }
        QList<QPair<QString, TTag>> tags = n.Entidade.ListaTags;
        for (auto& tag : tags)
            if (tag.first.compare(QStringLiteral("<LISTA_ANEXO>"), Qt::CaseInsensitive) == 0)
                tag.second.valor = nomes.join(QStringLiteral("; "));
        const auto falhou = [&] {
            todas = false;
            if (falhas)
                *falhas << (n.nome.AsString().isEmpty() ? n.chave.AsString() : n.chave.AsString() + QStringLiteral(" - ") + n.nome.AsString());
        };
        try {
            gravador.Grava(n, anexos, SubstituiVariavelMensagem(tags, n.assunto.AsString()),
                           SubstituiVariavelMensagem(tags, n.mensagem.AsString()));
        } catch (const FalhaAnexo& e) {
            falhou();
            mostra(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + QString::fromUtf8(e.what()) +
                   QStringLiteral("\nA notificação não foi gerada."));
        } catch (...) {
            falhou();
            mostra(QStringLiteral("Erro ao gerar Notificação. Erro: ") + textoErro(std::current_exception()));
        }
    }
    return todas;
}

bool EmailValido(const QString& email)
{
    static const QString proibidos = QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    if (email.size() < 8 || email.count(QLatin1Char('@')) != 1 || !email.contains(QLatin1Char('.')))
        return false;
    const auto borda = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('@'); };
    if (borda(email.front()) || borda(email.back()))
        return false;
    const qsizetype arroba = email.indexOf(QLatin1Char('@'));
    if (email.at(arroba - 1) == QLatin1Char('.') || email.at(arroba + 1) == QLatin1Char('.'))
        return false;
    for (const QChar c : email)
        if (proibidos.contains(c))
            return false;
    return true;
}

qint64 TamanhoArquivoBytes(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    return info.isFile() ? info.size() : -1;
}

QString TamanhoFormatado(qint64 bytes)
{
    const double b = static_cast<double>(bytes);
    if (b > 1073741824.0)
        return FormatFloat(QStringLiteral("#.##"), b / 1073741824.0) + QStringLiteral(" Gb");
    if (b > 1048576.0)
        return FormatFloat(QStringLiteral("#.##"), b / 1048576.0) + QStringLiteral(" Mb");
    if (b > 1024.0)
        return FormatFloat(QStringLiteral("#.##"), b / 1024.0) + QStringLiteral(" Kb");
    return FormatFloat(QStringLiteral("#.##"), b) + QStringLiteral(" bytes");
}

QString getTamanhoArquivoFormatado(const QString& Caminho)
{
    const qint64 tamanho = TamanhoArquivoBytes(Caminho);
    return tamanho < 0 ? QString() : TamanhoFormatado(tamanho);
}

QString TipoEmailProcesso(double idProcesso)
{
    if (idProcesso == 1)
        return QStringLiteral("FI");
    if (idProcesso == 2)
        return QStringLiteral("CP");
    return QStringLiteral("PE");
}

} // namespace torka::notificacao
