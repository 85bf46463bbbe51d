#include "edoc/kit/VerificacoesSelecao.h"

#include "core/U_TORKA.h"
#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QStringList>

namespace torka::edoc {

namespace {

const QString kSelecioneNota = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");
const QString kSelecioneCTe = QStringLiteral("Atenção! Selecione uma CTe para prosseguir! ");

QString Campo(db::Dataset& q, const char* nome)
{
    db::Field* f = q.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

bool Recusa(const AvisoSelecao& aviso, const QString& texto, TipoAviso tipo = TipoAviso::Atencao)
{
    aviso(texto, tipo);
    return false;
}

// The checks that allow only authorised or cancelled documents, with their two texts around
// the refused numbers and the text of an empty selection.
struct RegraAutorizadaOuCancelada {
    const char* antes;
    const char* depois;
    const QString& vazia;
};

bool AutorizadasOuCanceladas(db::Dataset& q, const RegraAutorizadaOuCancelada& regra, const AvisoSelecao& aviso)
{
    QStringList recusadas;
    int linhas = 0;
    for (; !q.Eof(); q.Next()) {
        const QString s = Campo(q, "situacao");
        if (!s.startsWith(QLatin1Char('A')) && !s.startsWith(QLatin1Char('C')))
            recusadas << Campo(q, "numero_documento");
        ++linhas;
    }
    if (!recusadas.isEmpty())
        return Recusa(aviso, QString::fromUtf8(regra.antes) + recusadas.join(QLatin1Char(',')) + QString::fromUtf8(regra.depois));
    if (linhas == 0)
        return Recusa(aviso, regra.vazia);
    return true;
}

// A lookup that fails clears its flag.
bool PedidoFaturado(db::Dataset& q)
{
    try {
        const Variant v = RetornaCampo(QStringLiteral("TORKA_MAT.NOTA_SAIDA"), QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO"),
                                       QStringLiteral("ID_NOTA_FISCAL"), QString(), Variant(Campo(q, "id_nota_fiscal")));
        return !v.isNull() && v.AsFloat() > 0;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

bool verificaSelecaoExportaXml(db::Dataset& query, const AvisoSelecao& aviso)
{
    return AutorizadasOuCanceladas(query,
                                   {"A(s) nota(s) ",
                                    " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
                                    "fiscais Autorizadas ou Canceladas! ",
                                    kSelecioneNota},
                                   aviso);
}

bool verificaSelecaoExportaXMLCTe(db::Dataset& query, const AvisoSelecao& aviso)
{
    return AutorizadasOuCanceladas(query,
                                   {"A(s) CTe(s) ",
                                    " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes "
                                    "Autorizadas ou Canceladas! ",
                                    kSelecioneCTe},
                                   aviso);
}

bool verificaSelecaoReenviarEmail(db::Dataset& query, bool pEnviandoAposAutorizacao, const AvisoSelecao& aviso)
{
    if (pEnviandoAposAutorizacao)
        return true;
    return AutorizadasOuCanceladas(query,
                                   {"Para a(s) nota(s) ",
                                    " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                                    "notas fiscais Autorizadas ou Canceladas! ",
                                    kSelecioneNota},
                                   aviso);
}

bool verificaSelecaoReenviarEmailCTe(db::Dataset& query, bool pEnviandoAposAutorizacao, const AvisoSelecao& aviso)
{
    if (pEnviandoAposAutorizacao)
        return true;
    return AutorizadasOuCanceladas(query,
                                   {"Para a(s) cte(s) ",
                                    " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                                    "CTes Autorizadas ou Canceladas! ",
                                    kSelecioneCTe},
                                   aviso);
}

bool verificaSelecaoAutorizada(db::Dataset& query, const AvisoSelecao& aviso)
{
    QStringList recusadas;
    int linhas = 0;
    for (; !query.Eof(); query.Next()) {
        const QString s = Campo(query, "situacao");
        const bool contingencia = (s == QLatin1String("D") || s == QLatin1String("P")) &&
                                  Campo(query, "forma_emissao").toDouble() != 1;
        if (s != QLatin1String("A") && !contingencia)
            recusadas << Campo(query, "numero_documento");
        ++linhas;
    }
    if (!recusadas.isEmpty())
        return Recusa(aviso, QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) ") +
                                 recusadas.join(QLatin1Char(',')) +
                                 QStringLiteral(" pois somente é permitido a impressão de Documentos de notas fiscais "
                                                "Autorizadas ou Emitidas em Contingência! "));
    if (linhas == 0)
        return Recusa(aviso, kSelecioneNota);
    return true;
}

bool verificaSelecaoObservacoes(db::Dataset& query, const AvisoSelecao& aviso)
{
    query.First();
    int linhas = 0;
    bool foraDeDigitacao = false, cancelada = false;
    for (; !query.Eof(); query.Next()) {
        const QString s = Campo(query, "situacao");
        foraDeDigitacao = foraDeDigitacao || s != QLatin1String("D");
        cancelada = cancelada || s == QLatin1String("C");
        ++linhas;
    }
    if (linhas == 0)
        return Recusa(aviso, QStringLiteral("Selecione uma nota para prosseguir!"));
    if (foraDeDigitacao && !cancelada)
        return Recusa(aviso, QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"));
    return true;
}

bool verificaSelecaoCancelamento(db::Dataset& query, const FatosCancelamento& fatos, QString& tipoNota,
                                 const AvisoSelecao& aviso)
{
    tipoNota = QStringLiteral("0");
    QStringList recusadas;
    int contadas = 0, scan = 0;
    for (; !query.Eof(); query.Next()) {
        const QString numero = Campo(query, "numero_documento");
        if (VerificaBO(Campo(query, "id_nota_fiscal").toDouble())) {
            aviso(QStringLiteral("Nota fiscal [") +
                      QStringLiteral("%1").arg(static_cast<qlonglong>(numero.toDouble()), 8, 10, QLatin1Char('0')) +
                      QStringLiteral("] \rcontem Ocorrencia de Devolução não podendo ser cancelada!"),
                  TipoAviso::Informacao);
            continue;
        }
        if (Campo(query, "situacao") != QLatin1String("A"))
            recusadas << numero;
        if (Campo(query, "tipo_documento") == QLatin1String("1"))
            tipoNota = QStringLiteral("1");
        if (Campo(query, "forma_emissao").toDouble() == 3)
            ++scan;
        ++contadas;
    }
    if (!recusadas.isEmpty())
        return Recusa(aviso, QStringLiteral("Não é permitido o cancelamento da(s) nota(s) ") + recusadas.join(QLatin1Char(',')) +
                                 QStringLiteral(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "));
    if (contadas == 0)
        return Recusa(aviso, kSelecioneNota);
    if (scan > 0 && fatos.codigoFormaEmissao != 3)
        return Recusa(aviso, QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe "
                                            "selecionada transmitida em Contigência SCAN "));
    if (fatos.abateApurado)
        return Recusa(aviso, QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa "
                                            "de Abate SIGSIF. Caso seja necessário reabra a apuração.!"));
    if (fatos.guiaRecolhimento)
        return Recusa(aviso, QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) "
                                            "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas "
                                            "as Guia Recolhimento ICMS Antes de prosseguir com o cancelamento."));
    return true;
}

bool verificaSelecaoCancelamentoCTe(db::Dataset& query, int codigoFormaEmissaoNFe, QString& tipoNota,
                                    const AvisoSelecao& aviso)
{
    tipoNota = QStringLiteral("0");
    QStringList recusadas;
    int linhas = 0, scan = 0;
    for (; !query.Eof(); query.Next()) {
        if (Campo(query, "situacao") != QLatin1String("A"))
            recusadas << Campo(query, "numero_documento");
        if (Campo(query, "forma_emissao").toDouble() == 3)
            ++scan;
        ++linhas;
    }
    if (!recusadas.isEmpty())
        return Recusa(aviso, QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) ") + recusadas.join(QLatin1Char(',')) +
                                 QStringLiteral(" pois somente é permitido o cancelamento de CTe Autorizadas! "));
    if (linhas == 0)
        return Recusa(aviso, kSelecioneCTe);
    if (scan > 0 && codigoFormaEmissaoNFe != 3)
        return Recusa(aviso, QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
                                            "selecionada transmitida em Contigência SCAN "));
    return true;
}

bool verificaSelecaoFaturamento(db::Dataset& query, LadoSelecao lado, const AvisoSelecao& aviso)
{
    QString estado = QStringLiteral("D");
    int linhas = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString s = Campo(query, "situacao");
        const bool liberada = PedidoFaturado(query) || Campo(query, "cte_importado_terceiro") == QLatin1String("1") ||
                              Campo(query, "reentrega") == QLatin1String("Sim");
        if (s != QLatin1String("D") && !liberada)
            estado = s;
        ++linhas;
    }
    if (linhas == 0)
        return Recusa(aviso, lado == LadoSelecao::MDFe  ? QStringLiteral("Selecione um MDFe para processeguir!")
                             : lado == LadoSelecao::CTe ? QStringLiteral("Selecione um CTe para prosseguir!")
                                                        : QStringLiteral("Selecione uma nota para prosseguir!"));
    if (estado != QLatin1String("D"))
        return Recusa(aviso,
                      lado == LadoSelecao::MDFe  ? QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
                      : lado == LadoSelecao::CTe ? QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                                                 : QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais "
                                                                  "em digitaçao!"));
    return true;
}

bool verificaSelecaoEnvio(db::Dataset& selecionadas, const QString& Operacao, int codigoFormaEmissao,
                          const QString& motivoContingencia, const AvisoSelecao& aviso)
{
    const bool envio = Operacao == QLatin1String("E");
    bool resultado = true;
    if (selecionadas.IsEmpty())
        resultado = Recusa(aviso, kSelecioneNota);
    if (envio && selecionadas.RecordCount() > kLimiteEnvioNFe)
        return Recusa(aviso, QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"));
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT COUNT(1) FROM TORKA.CLAUSULA_IN K, TORKA_NFE.NOTA_FISCAL NF "
                                   "WHERE K.CHAVE = 1 AND NF.ID_NOTA_FISCAL = K.NUMERO "
                                   "AND NVL(NF.SITUACAO, ' ') <> CASE WHEN :operacao = 'E' THEN 'D' ELSE 'P' END"));
    q.ParamByName(QStringLiteral("operacao")).SetAsString(Operacao);
    q.Open();
    if (q.Fields(0).AsInteger() > 0)
        resultado = Recusa(aviso, envio ? QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\r"
                                                         "Utilize o botão resolver caso tenha NFe em Processamento.")
                                        : QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\r"
                                                         "Utilize o botão enviar caso tenha NFe em Digitação."));
    if (envio && codigoFormaEmissao != 1 && motivoContingencia.trimmed().isEmpty())
        resultado = Recusa(aviso, QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    return resultado;
}

} // namespace torka::edoc
