#include "edoc/server/nfe/TX2NFe.h"

#include "core/U_TORKA.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace torka::edoc {

void validarSerieEmitentePF(const QString& serie, bool pessoaFisica)
{
    if (!pessoaFisica)
        return;
    bool ok = false;
    const int n = serie.trimmed().toInt(&ok);
    if (!ok || n < 920 || n > 969)
        throw Exception(QStringLiteral("Atenção! Série ") + serie +
                        QStringLiteral(" não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série "
                                       "entre 920 e 969"));
}

void validarRegraTransportadora(double nota)
{
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("BEGIN torka_nfe.pkg_nota_fiscal.validaregratransportadora(:id_nota); END;"));
        q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas na Validação\r") + e.Message());
    }
}

void validarCategoriaEntrada(double nota, const LogTX2NFe& log)
{
    if (log)
        log(QStringLiteral("Validando Categoria da Nota de Entrada"));
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT c.id_categoria, c.descricao FROM torka_nfe.nota_fiscal n "
        "JOIN torka_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal "
        "JOIN torka_mat.categoria_nota_entrada c ON c.id_categoria = e.id_categoria "
        "WHERE n.id_nota_fiscal = :id_nota AND n.origem = 'ES' AND c.atualiza_estoque_entrada = 'N' "
        "AND c.tipo_movimentacao_cancelamento IS NULL"));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    q.Open();
    if (!q.Eof())
        throw Exception(QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de "
                                       "Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: ") +
                        q.Fields(0).AsString() + QLatin1Char('-') + q.Fields(1).AsString());
    if (log)
        log(QStringLiteral("Categoria da Nota de Entrada Validada!!"));
}

bool EmailValidoTX2(const QString& email)
{
    static const QRegularExpression kEndereco(QStringLiteral("^[^@\\s,;=|]+@[^@\\s,;=|]+\\.[^@\\s,;=|]+$"));
    return kEndereco.match(email).hasMatch();
}

namespace {

// The "FA" addresses of an entity, joined by ",".
QString enderecos(const char* sql, double nota)
{
    db::Query q;
    q.SQL().SetText(QString::fromLatin1(sql));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    QStringList lista;
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString e = q.Fields(0).AsString().trimmed();
        if (EmailValidoTX2(e))
            lista << e;
    }
    return lista.join(QLatin1Char(','));
}

} // namespace

void enderecosEmailTX2(double nota, QString& destinatario, QString& transportadora)
{
    destinatario = enderecos(
        "SELECT E.EMAIL FROM TORKA_NFE.NOTA_FISCAL N, TORKA_VEN.ENTIDADE_EMAIL E WHERE N.ID_NOTA_FISCAL = :id_nota "
        "AND E.ID_ENTIDADE = N.CODIGO_ENTIDADE AND E.TIPO_MAIL = 'FA' ORDER BY E.ID_ENTIDADE_EMAIL",
        nota);
    transportadora = enderecos(
        "SELECT E.EMAIL FROM TORKA_NFE.NOTA_FISCAL N, TORKA_VEN.TRANSPORTADORA T, TORKA_VEN.ENTIDADE_EMAIL E "
        "WHERE N.ID_NOTA_FISCAL = :id_nota AND T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA "
        "AND E.ID_ENTIDADE = T.ID_ENTIDADE AND E.TIPO_MAIL = 'FA' ORDER BY E.ID_ENTIDADE_EMAIL",
        nota);
}

void adicionarEmailTX2(double nota, QStringList& linhas)
{
    QString destinatario, transportadora;
    enderecosEmailTX2(nota, destinatario, transportadora);
    if (destinatario.isEmpty() && transportadora.isEmpty())
        return;
    linhas << QStringLiteral("EmailDestinatario=") + (destinatario.isEmpty() ? transportadora : destinatario);
    if (!destinatario.isEmpty() && !transportadora.isEmpty())
        linhas << QStringLiteral("EmailCCo=") + transportadora;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id_nota"));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    q.Open();
    linhas << QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + q.Fields(0).AsString()
           << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ") << QStringLiteral("AnexaPDF=1");
}

QString hashCSRT(const QString& csrt, const QString& chaveAcesso)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((csrt + chaveAcesso).toUtf8(), QCryptographicHash::Sha1).toBase64());
}

QString CSRTDaEmpresa(int codigoEmpresa)
{
    const QString selado = db::SegredoSelado(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("CSRT_RESP_TECNICO"),
                                             codigoEmpresa);
    return system::EstaSelado(selado) ? system::AbreSegredo(selado, QStringLiteral("CSRT_RESP_TECNICO")) : QString();
}

QString hashCSRTNFe(double nota)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT N.CODIGO_EMPRESA, TRIM(N.CHAVE_ACESSO), NVL(P.ENVIA_HASH_RESP_TECNICO, 0) "
                                   "FROM TORKA_NFE.NOTA_FISCAL N LEFT JOIN TORKA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = "
                                   "N.CODIGO_EMPRESA WHERE N.ID_NOTA_FISCAL = :id_nota"));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    q.Open();
    if (q.Eof() || q.Fields(2).AsInteger() != 1 || q.Fields(1).AsString().isEmpty())
        return {};
    const QString csrt = CSRTDaEmpresa(q.Fields(0).AsInteger());
    return csrt.isEmpty() ? QString() : hashCSRT(csrt, q.Fields(1).AsString());
}

} // namespace torka::edoc
