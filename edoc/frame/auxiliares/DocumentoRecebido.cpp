#include "edoc/frame/auxiliares/DocumentoRecebido.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace torka::edoc {

namespace {

// The kinds a received document may be, with their texts and merged file.
struct EspecieRecebida {
    const char* especie;
    const char* download;  // + number + " ..."
    const char* mesclado;
    const char* buscandoKit;
    bool sucessoVerdeKit;
};
constexpr EspecieRecebida kEspecies[] = {
    {"NFE", "Realizando download da NF-e ", "Danfe", "Buscando documentos eletrônicos...", false},
    {"CTE", "Realizando download da CT-e ", "Dactes", "Buscando documento eletrônico...", true},
};

const EspecieRecebida* especieDe(const QString& especie)
{
    for (const EspecieRecebida& e : kEspecies)
        if (especie == QLatin1String(e.especie))
            return &e;
    return nullptr;
}

QString campo(db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

// The name the save dialog proposes: the delivered file's own name without any folder part,
// else the key's digits.
QString nomeProposto(const XmlRecebido& xml, const QString& chave)
{
    QString nome = QFileInfo(QString(xml.nomeArquivo).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName().trimmed();
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('.')))
        nome = SomenteNumeros(chave);
    return nome + QStringLiteral(".xml");
}

// The server's reply reports an exception: its text is what the user reads.
QString respostaSemExcecao(const QString& resposta)
{
    if (resposta.toUpper().contains(QLatin1String("EXCEPTION")))
        throw Exception(resposta.trimmed());
    return resposta;
}

} // namespace

DocumentoRecebido LeDocumentoRecebido(db::Dataset& q)
{
    DocumentoRecebido d;
    d.chave = campo(q, "CHAVE_ACESSO").trimmed();
    if (d.chave.isEmpty())
        d.chave = campo(q, "CHAVE_ACESSO_NFE").trimmed();
    d.especie = campo(q, "ESPECIE").trimmed().toUpper();
    d.numero = campo(q, "NOTA_ENTRADA");
    d.situacao = campo(q, "SITUACAO_NOTA");
    return d;
}

bool ModoDocumentoRecebido(db::Dataset& q, const QString& vIdentificador)
{
    if (vIdentificador != u"Ex_F_Nota_Entrada_Novo" || !q.Active() || q.IsEmpty())
        return false;
    const db::Field* importada = q.FindField(QStringLiteral("IMPORTADA"));
    return importada && importada->AsInteger() == 1;
}

QString ChaveAcessoParaCopiar(db::Dataset& nfe, db::Dataset& notasDestinadas)
{
    if (nfe.Active() && !nfe.IsEmpty())
        return campo(nfe, "CHAVE_ACESSO").trimmed();
    if (notasDestinadas.Active() && !notasDestinadas.IsEmpty())
        return LeDocumentoRecebido(notasDestinadas).chave;
    return QString();
}

std::optional<XmlRecebido> XmlMDeExportado(const QString& chave)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ARQUIVO_XML, ARQUIVO_ZIP_NOME FROM TORKA_FIS.MDE_XMLNFE "
                                   "WHERE ARQUIVO_XML IS NOT NULL AND CHAVE = :CHAVE ORDER BY ID_MDE_XMLNFE DESC"));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsString(chave);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return XmlRecebido{q.Fields(0).AsString(), q.Fields(1).AsString()};
}

GerenciaDocumentoRecebido::GerenciaDocumentoRecebido(Log log) : abreArquivo(AbreArquivo), log_(std::move(log)) {}

void GerenciaDocumentoRecebido::gerenciaNotaDestinada(const DocumentoRecebido& documento, OperacaoRecebido operacao)
{
    ultimoArquivo.clear();
    try {
        if (limparLog)
            limparLog();
        if (operacao == OperacaoRecebido::Exportar)
            exportarXml(documento);
        else
            formaImpressa(documento, operacao);
    } catch (const std::exception& e) {
        log_(QString::fromUtf8(e.what()), Qt::red);
    }
}

bool GerenciaDocumentoRecebido::exportarXml(const DocumentoRecebido& documento)
{
    const std::optional<XmlRecebido> xml = XmlMDeExportado(documento.chave);
    if (!xml) {
        log_(QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz..."), Qt::red);
        return false;
    }
    const QString arquivo =
        salvarComo ? salvarComo(QStringLiteral("Xml Files (.xml)|.xml"), nomeProposto(*xml, documento.chave)) : QString();
    // Cancelled: nothing was saved, so nothing is said to be.
    if (arquivo.isEmpty())
        return false;
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(xml->xml.toUtf8()) < 0 || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar ") + arquivo);
    log_(QStringLiteral("Documento eletrônico salvo na pasta selecionada..."), Qt::darkGreen);
    return true;
}

GerenciaDocumentoRecebido::Roteiro GerenciaDocumentoRecebido::RoteiroServidor(ClienteManager& cliente,
                                                                             std::function<QString()> impressora)
{
    Roteiro r;
    r.pdf = [&cliente](const DocumentoRecebido& d, const XmlRecebido*) {
        const QString digitos = DigitosDaChave(d.chave);
        const QString caminho = d.especie == u"CTE" ? MontaCaminho("imprimeCTe", QString(), {{QStringLiteral("chave"), digitos}})
                                                    : MontaCaminho("imprime", kTipoNFe, {{QStringLiteral("chave"), digitos}});
        const QString endereco = respostaSemExcecao(cliente.Get(caminho)).trimmed();
        const QString arquivo = cliente.BaixaArquivo(endereco, digitos, QStringLiteral(".pdf"));
        ConfereArquivoPdfBaixado(arquivo);
        return arquivo;
    };
    r.imprimirNoServidor = [&cliente, impressora = std::move(impressora)](const DocumentoRecebido& d) {
        const QString digitos = DigitosDaChave(d.chave);
        const QString caminho =
            d.especie == u"CTE"
                ? MontaCaminho("imprimeCTeImpressora", QString(), {{QStringLiteral("chave"), digitos}})
                : MontaCaminho("imprimeImpressora", kTipoNFe,
                               {{QStringLiteral("chave"), digitos}, {QStringLiteral("impressora"), impressora ? impressora() : QString()}});
        respostaSemExcecao(cliente.Get(caminho));
    };
    return r;
}

void GerenciaDocumentoRecebido::formaImpressa(const DocumentoRecebido& documento, OperacaoRecebido operacao)
{
    const EspecieRecebida* especie = especieDe(documento.especie);
    if (!especie)
        return;
    const QString download = QString::fromUtf8(especie->download) + documento.numero + QStringLiteral(" ...");
    QString pdf;
    if (roteiro.pdfDoXml) {
        const std::optional<XmlRecebido> xml = XmlMDeExportado(documento.chave);
        if (!xml) {
            if (mensagem)
                mensagem(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), true);
            return;
        }
        log_(QString::fromUtf8(especie->buscandoKit), Qt::black);
        if (documento.situacao == u"Fechada" && !(roteiro.abaNFSeAtiva && roteiro.abaNFSeAtiva())) {
            log_(download, Qt::black);
            pdf = roteiro.pdf(documento, &*xml);
        }
        if (pdf.isEmpty())
            return;
        log_(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), especie->sucessoVerdeKit ? Qt::darkGreen : Qt::black);
    } else {
        log_(QStringLiteral("Buscando documento eletrônico..."), Qt::black);
        log_(download, Qt::black);
        if (operacao == OperacaoRecebido::Imprimir && roteiro.imprimirNoServidor) {
            roteiro.imprimirNoServidor(documento);
            if (mensagem)
                mensagem(QStringLiteral("Documento impresso na impressora padrão!"), false);
            return;
        }
        pdf = roteiro.pdf(documento, nullptr);
        log_(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), Qt::darkGreen);
    }
    ultimoArquivo = MesclaPdfsEdoc({pdf}, QString::fromLatin1(especie->mesclado));
    if (abreArquivo)
        abreArquivo(ultimoArquivo);
}

} // namespace torka::edoc
