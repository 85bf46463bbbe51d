#include "edoc/server/cancelamento/ArquivosNFe.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/U_CodificaURL.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "edoc/server/nfse/EnvioNFSe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

namespace torka::edoc {

namespace {


QString Campo(db::Dataset& d, const char* nome) { return d.FieldByName(QString::fromLatin1(nome)).AsString(); }

// A note the authority has not authorised and that was issued normally: the server has no
// DANFE for it (the screen's own conference report prints it).
bool NotaConferencia(db::Dataset& d)
{
    return Campo(d, "SITUACAO") != u"A" && d.FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() == 1;
}

} // namespace

void configurarImpressaoUnidadeTributada(ClienteManager& cliente, db::Dataset& selecao)
{
    bool tributada = NomeInstalacao() == u"KESTROVA";
    db::Query itens;
    itens.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :NOTA "
                                       "AND UNIDADE_MEDIDA <> UNIDADE_TRIBUTAVEL"));
    for (selecao.First(); !tributada && !selecao.Eof(); selecao.Next()) {
        itens.Close();
        itens.ParamByName(QStringLiteral("NOTA")).SetAsFloat(selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
        itens.Open();
        tributada = itens.Fields(0).AsInteger() > 0;
    }
    selecao.First();
    const QString resposta = cliente.Get(
        MontaCaminho("modoUnidadeTributada", kTipoNFe, {{QStringLiteral("valor"), tributada ? QStringLiteral("1") : QStringLiteral("0")}}));
    validaException(resposta, cliente.delimitador());
}

QString DigitosDaChave(const QString& chave)
{
    const QString digitos = SomenteNumeros(chave);
    if (digitos.size() != 44)
        throw Exception(QStringLiteral("Chave de acesso inválida: ") + chave.left(60));
    return digitos;
}

void ConfereXmlNFe(const QString& texto, const QString& chave)
{
    QXmlStreamReader xml(texto);
    bool raiz = false, chaveConfere = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!raiz) {
            raiz = true;
            if (xml.name() != u"nfeProc" && xml.name() != u"NFe")
                break;
        }
        if (xml.name() == u"infNFe" && xml.attributes().value(QStringLiteral("Id")) == QStringLiteral("NFe") + chave)
            chaveConfere = true;
    }
    if (xml.hasError() || !raiz || !chaveConfere)
        throw Exception(QStringLiteral("O servidor e-Doc não devolveu o XML da NF-e ") + chave + QStringLiteral(" e nada foi gravado."));
}

void ConfereArquivoPdfBaixado(const QString& caminho)
{
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat st {};
    if (::lstat(nome.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        throw Exception(QStringLiteral("Atenção! O arquivo não foi baixado: ") + caminho);
    if ((st.st_mode & 0077) != 0 && ::chmod(nome.constData(), 0600) != 0)
        throw Exception(QStringLiteral("Atenção! O arquivo baixado não pôde ser protegido: ") + caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.read(5) != "%PDF-") {
        f.close();
        QFile::remove(caminho);
        throw Exception(QStringLiteral("Atenção! O arquivo recebido não é um PDF e não foi aberto."));
    }
}

QString NomeDoNumero(const QString& numero)
{
    const QString digitos = SomenteNumeros(numero);
    if (digitos.isEmpty())
        throw Exception(QStringLiteral("Atenção! Documento sem número: o arquivo não foi gravado."));
    return digitos;
}

QString BaixaPdfNFSe(ClienteManager& cliente, const QString& cidade, const QString& numero, const QString& serie,
                     const QString& chave)
{
    const QString nome = NomeDoNumero(numero);
    const QString endereco = cliente.Get(MontaCaminho(
        "imprimeNFSe", kTipoNFSe,
        {{QStringLiteral("cidade"), cidade}, {QStringLiteral("numero"), numero}, {QStringLiteral("serie"), serie},
         {QStringLiteral("chave"), chave}}));
    validaException(endereco, cliente.delimitador());
    const QString arquivo = cliente.BaixaArquivo(endereco, nome, QStringLiteral(".pdf"));
    ConfereArquivoPdfBaixado(arquivo);
    return arquivo;
}

QString ExportaXmlNFSe(ClienteManager& cliente, const QString& municipio, const QString& cnpj, double idNota,
                       const QString& pasta)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_DOCUMENTO, DATA_EMISSAO FROM TORKA_NFE.NOTA_FISCAL "
                                   "WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsFloat(idNota);
    q.Open();
    if (q.Eof())
        throw Exception(QStringLiteral("Nota de serviço não encontrada: ") + QString::number(idNota, 'f', 0));
    const QString numero = q.Fields(0).AsString();
    const QString nome = NomeDoNumero(numero);
    const QString data = q.Fields(1).AsDateTime().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QStringList campos{QStringLiteral("DtInicial=") + data, QStringLiteral("DtFinal=") + data,
                             QStringLiteral("NInicial=") + numero, QStringLiteral("NFinal=") + numero,
                             QStringLiteral("Tipo=EMISSAO"), QStringLiteral("NomeCidade=") + ValorTX2(Variant(municipio)),
                             QStringLiteral("URL=1"), QStringLiteral("CNPJ=") + cnpj};
    const QString endereco =
        cliente.PostCorpo(MontaCaminho("exportaXmlNFSe", kTipoNFSe), CodificaURL(campos.join(QStringLiteral("\r\n"))));
    validaException(endereco, cliente.delimitador());
    const QString baixado = cliente.BaixaArquivo(endereco, nome, QStringLiteral(".xml"));
    QFile origem(baixado);
    if (!origem.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o XML baixado: ") + origem.errorString());
    const QByteArray xml = origem.readAll();
    origem.close();
    QFile::remove(baixado);
    const QString destino = QDir(pasta).filePath(nome + QStringLiteral(".xml"));
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(xml) != xml.size() || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar ") + destino + QStringLiteral(": ") + arquivo.errorString());
    return destino;
}

QString nomeArquivoMesclado(const QString& prefixo)
{
    static std::atomic<int> execucao{0};
    return prefixo + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) + QLatin1Char('_') +
           QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_') + QString::number(++execucao) +
           QStringLiteral(".pdf");
}

QString MesclaPdfsEdoc(const QStringList& arquivos, const QString& prefixo)
{
    if (arquivos.isEmpty())
        return QString();
    return MesclaPDFEm(arquivos, ClienteManager::GetNomeDiretorioTemp() + nomeArquivoMesclado(prefixo));
}

ArquivosNFe::ArquivosNFe(ClienteManager& cliente, Log log, Aviso aviso)
    : abrirArquivo(AbreArquivo), cliente_(cliente), log_(std::move(log)), aviso_(std::move(aviso))
{
}

QStringList ArquivosNFe::gerenciaExportacao(db::Dataset& selecao, const QString& pasta)
{
    QStringList arquivos;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        arquivos << exportarXmlNFe(Campo(selecao, "CHAVE_ACESSO").trimmed(), pasta,
                                   selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
    return arquivos;
}

QString ArquivosNFe::exportarXmlNFe(const QString& chave, const QString& pasta, double)
{
    try {
        const QString digitos = DigitosDaChave(chave);
        log_(QStringLiteral("Recuperando XML"), Qt::black);
        const QString resposta = cliente_.Get(MontaCaminho("xml", kTipoNFe, {{QStringLiteral("chave"), digitos}}));
        validaException(resposta, cliente_.delimitador());
        ConfereXmlNFe(resposta, digitos);
        const QString arquivo = pasta + QLatin1Char('/') + digitos + QStringLiteral(".xml");
        QSaveFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            f.write(resposta.toUtf8()) < 0 || !f.commit())
            throw Exception(QStringLiteral("Não foi possível gravar ") + arquivo);
        return arquivo;
    } catch (const Exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + e.Message();
        aviso_(texto);
        throw Exception(texto);
    }
}

QString ArquivosNFe::previewNFe(db::Dataset& selecao)
{
    notasConferencia.clear();
    if (selecao.IsEmpty()) {
        aviso_(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
        return {};
    }
    // The DANFEs are asked for only once the server prints the units this selection needs.
    try {
        configurarImpressaoUnidadeTributada(cliente_, selecao);
    } catch (const std::exception& e) {
        log_(QStringLiteral("Modo de impressão da unidade tributável: ") + QString::fromUtf8(e.what()).trimmed(), Qt::red);
        return {};
    }
    QStringList arquivos;
    log_(QStringLiteral("Buscando documentos eletrônicos..."), Qt::black);
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (NotaConferencia(selecao)) {
            notasConferencia << Campo(selecao, "NUMERO_DOCUMENTO");
            continue;
        }
        // A DANFE that cannot be had is said so with its number; the others are still shown.
        try {
            const QString digitos = DigitosDaChave(Campo(selecao, "CHAVE_ACESSO"));
            log_(QStringLiteral("Realizando download da NF-e ") + Campo(selecao, "NUMERO_DOCUMENTO") + QStringLiteral(" ..."),
                 Qt::black);
            const QString url = cliente_.Get(MontaCaminho("imprime", kTipoNFe, {{QStringLiteral("chave"), digitos}}));
            validaException(url, cliente_.delimitador());
            const QString arquivo = cliente_.BaixaArquivo(url.trimmed(), digitos, QStringLiteral(".pdf"));
            ConfereArquivoPdfBaixado(arquivo);
            arquivos << arquivo;
        } catch (const Exception& e) {
            log_(QStringLiteral("NF-e ") + Campo(selecao, "NUMERO_DOCUMENTO") + QStringLiteral(": ") + e.Message(), Qt::red);
        }
    }
    if (arquivos.isEmpty())
        return {};
    log_(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), Qt::black);
    const QString mesclado = MesclaPdfsEdoc(arquivos, QStringLiteral("Danfe"));
    if (abrirArquivo)
        abrirArquivo(mesclado);
    return mesclado;
}

} // namespace torka::edoc
