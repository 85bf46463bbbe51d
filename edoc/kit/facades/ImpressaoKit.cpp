#include "edoc/kit/facades/ImpressaoKit.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/kit/nfse/NFSeKit.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <utility>

namespace torka::edoc {

namespace {

const QString kNadaSelecionado = QStringLiteral("Nenhum Documento Selecionado para ser Impresso!");

void gravaXmlNota(double id, const QString& xml)
{
    db::Query u;
    u.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :XML WHERE ID_NOTA_FISCAL = :ID"));
    u.ParamByName(QStringLiteral("XML")).SetAsMemo(xml);
    u.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
    u.ExecSQL();
}

QString pastaImp(const QString& p) { return p.isEmpty() || p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'); }

} // namespace

ImpressaoKit::ImpressaoKit(Log log, Mensagem mensagem) : log_(std::move(log)), mensagem_(std::move(mensagem)) {}

void ImpressaoKit::fim()
{
    if (habilitarBotoes)
        habilitarBotoes(true);
}

QString ImpressaoKit::mesclar(const QStringList& arquivos, const QString& prefixo) { return MesclaPdfsEdoc(arquivos, prefixo); }

QString ImpressaoKit::exportarDanfe(const QString& chave, const QString& xml)
{
    const QString arquivo = ClienteManager::GetNomeDiretorioTemp() + DigitosDaChave(chave) + QStringLiteral(".pdf");
    try {
        if (nfce) {
            nfce->ExportarDanfce(QStringLiteral("1"), xml, pastaImp(nfce->DiretorioTemplates) + QStringLiteral("Danfce/retrato.rtm"),
                                 1, arquivo);
        } else {
            if (!nfe)
                throw Exception(QStringLiteral("componente NF-e não configurado"));
            if (caminhoRtm.isEmpty())
                caminhoRtm = pastaImp(nfe->DiretorioTemplates) + QStringLiteral("Danfe/retrato.rtm");
            nfe->ExportarDanfe(QStringLiteral("1"), xml, caminhoRtm, 1, arquivo, false);
        }
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral(" Falha ao obter a DANFE da NFe!\r") + QString::fromUtf8(e.what()));
    }
    return arquivo;
}

void ImpressaoKit::conferencia(const QStringList& titulo, bool naTela, bool nfseAba)
{
    ImprimeCopiaConferencia(conferenciaNFe, conferenciaNFSe, titulo, naTela, nfseAba, log_);
}

void ImpressaoKit::imprimirNFe(db::Dataset& selecao, bool nfseAba)
{
    if (habilitarBotoes)
        habilitarBotoes(false);
    RoteiroImpressaoNFe r;
    r.tipo = nfseAba ? TipoAba::NFSe : TipoAba::NFe;
    r.pdf = [this, nfseAba](const NotaImpressao& n) {
        return nfseAba ? nfse->baixarPdfNFSe(n.numero, n.serie, n.chave) : exportarDanfe(n.chave, n.xml);
    };
    r.imprime = [this, nfseAba](const NotaImpressao& n) {
        if (nfseAba)
            nfse->imprimirNFSeServidor(n.numero, n.serie, n.chave);
        else if (nfce)
            nfce->ImprimirDanfce(QStringLiteral("1"), n.xml, QString(), impressora);
        else
            nfe->ImprimirDanfe(QStringLiteral("1"), n.xml, QString(), impressora);
    };
    r.imprimeArquivo = imprimeArquivo ? imprimeArquivo : ImprimeArquivo;
    r.log = log_;
    r.mensagem = mensagem_;
    r.copiaCancelada = [this, nfseAba] {
        conferencia({QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}, false, nfseAba);
    };
    ImprimeSelecaoNFe(selecao, r);
    fim();
}

void ImpressaoKit::imprimirCada(db::Dataset& selecao, TipoAba tipo, const char* colunaNumero,
                                const std::function<QString(db::Dataset&)>& situacao,
                                const std::function<void(db::Dataset&)>& imprime)
{
    if (habilitarBotoes)
        habilitarBotoes(false);
    if (selecao.IsEmpty()) {
        mensagem_({kNadaSelecionado, ui::MsgDlgType::Warning});
        return fim();
    }
    QStringList recusados;
    int impressos = 0;
    try {
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            if (!documentoImprimivel(tipo, situacao(selecao), InteiroImpressao(selecao, "FORMA_EMISSAO", 1))) {
                recusados << CampoImpressao(selecao, colunaNumero);
                continue;
            }
            imprime(selecao);
            ++impressos;
        }
    } catch (...) {
        fim();
        throw;
    }
    mensagem_(mensagemFinalImpressao(recusados, impressos));
    fim();
}

void ImpressaoKit::imprimirCTe(db::Dataset& selecao)
{
    imprimirCada(
        selecao, TipoAba::CTe, "NUMERO_DOCUMENTO", [](db::Dataset& q) { return CampoImpressao(q, "SITUACAO"); },
        [this](db::Dataset& q) { cte->ImprimirDACTE(CampoImpressao(q, "ARQUIVO_CTE"), QString(), impressora); });
}

void ImpressaoKit::imprimirMDFe(db::Dataset& selecao)
{
    imprimirCada(
        selecao, TipoAba::MDFe, "NUMERO_MDFE",
        [](db::Dataset& q) {
            const QString propria = CampoImpressao(q, "SITUACAO_MDFE");
            return propria.isEmpty() ? CampoImpressao(q, "SITUACAO") : propria;
        },
        [this](db::Dataset& q) { mdfe->ImprimirMDFe(CampoImpressao(q, "ARQUIVO_MDFE"), QString(), impressora); });
}

QString ImpressaoKit::previewNFe(db::Dataset& selecao)
{
    LimpaClausulaIn(5);
    if (habilitarBotoes)
        habilitarBotoes(false);
    if (selecao.IsEmpty()) {
        mensagem_({kNadaSelecionado, ui::MsgDlgType::Warning});
        fim();
        return QString();
    }
    log_(QStringLiteral("Buscando documentos eletrônicos..."), Qt::black);
    QStringList danfes;
    NotaImpressao n;
    QString mesclado;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        n = LeNotaImpressao(selecao);
        QCoreApplication::processEvents();
        if (!documentoImprimivel(TipoAba::NFe, n.situacao, n.forma)) {
            InsereClausulaIn(5, Variant(n.id));
            continue;
        }
        try {
            log_(QStringLiteral("Realizando download da NF-e ") + n.numero + QStringLiteral(" ..."), Qt::black);
            if (n.xml.trimmed().isEmpty() && nfe) {
                QFile f(pastaImp(nfe->DiretorioXmlDestinatario) + DigitosDaChave(n.chave) + QStringLiteral("-nfe.xml"));
                if (f.open(QIODevice::ReadOnly)) {
                    n.xml = QString::fromUtf8(f.readAll());
                    gravaXmlNota(n.id, n.xml);
                }
            }
            danfes << exportarDanfe(n.chave, n.xml);
        } catch (const std::exception& e) {
            log_(QStringLiteral("NF-e ") + n.numero + QStringLiteral(": ") + QString::fromUtf8(e.what()).trimmed(), Qt::red);
        }
    }
    try {
        if (!danfes.isEmpty()) {
            log_(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), Qt::black);
            mesclado = mesclar(danfes, QStringLiteral("Danfe"));
            (abreArquivo ? abreArquivo : AbreArquivo)(mesclado);
        }
    } catch (const std::exception& e) {
        log_(QString::fromUtf8(e.what()), Qt::red);
    }
    fim();
    db::Query conf;
    conf.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 5"));
    conf.Open();
    if (conf.Fields(0).AsInteger() > 0) {
        const bool cancelada = n.situacao == u"C";
        if (cancelada && n.tarja == 0) {
            mensagem_({QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                       ui::MsgDlgType::Warning});
            return mesclado;
        }
        conferencia(cancelada ? QStringList{QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}
                              : QStringList{QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")},
                    true, false);
    }
    return mesclado;
}

QString ImpressaoKit::previewNFSe(db::Dataset& selecao)
{
    LimpaClausulaIn(5);
    if (habilitarBotoes)
        habilitarBotoes(false);
    if (selecao.IsEmpty()) {
        mensagem_({kNadaSelecionado, ui::MsgDlgType::Warning});
        fim();
        return QString();
    }
    QStringList pdfs;
    NotaImpressao n;
    QString mesclado;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        n = LeNotaImpressao(selecao);
        if (!documentoImprimivel(TipoAba::NFSe, n.situacao, n.forma)) {
            InsereClausulaIn(5, Variant(n.id));
            continue;
        }
        try {
            pdfs << nfse->baixarPdfNFSe(n.numero, n.serie, n.chave);
        } catch (const std::exception& e) {
            log_(QStringLiteral("NFS-e ") + n.numero + QStringLiteral(": ") + QString::fromUtf8(e.what()).trimmed(), Qt::red);
        }
    }
    try {
        mesclado = mesclar(pdfs, QStringLiteral("Danfe"));
        if (!mesclado.isEmpty())
            (abreArquivo ? abreArquivo : AbreArquivo)(mesclado);
    } catch (const std::exception& e) {
        log_(QString::fromUtf8(e.what()), Qt::red);
    }
    fim();
    db::Query conf;
    conf.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 5"));
    conf.Open();
    if (conf.Fields(0).AsInteger() > 0) {
        if (n.situacao == u"C" && n.tarja == 0) {
            mensagem_({QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                       ui::MsgDlgType::Warning});
            return mesclado;
        }
        conferencia({}, true, true);
    }
    return mesclado;
}

QString ImpressaoKit::previewCTe(db::Dataset& selecao)
{
    RoteiroPreviewCTe r;
    r.documento = [](db::Dataset& q) {
        CTeImpressao c;
        c.situacao = CampoImpressao(q, "SITUACAO");
        c.forma = InteiroImpressao(q, "FORMA_EMISSAO", 1);
        c.chave = CampoImpressao(q, "CHAVE_ACESSO");
        c.numero = CampoImpressao(q, "NUMERO_DOCUMENTO");
        c.manual = InteiroImpressao(q, "DOCUMENTO_MANUAL", 0) != 0;
        return c;
    };
    r.pdf = [this](db::Dataset& q, const CTeImpressao& c) {
        const QString arquivo = ClienteManager::GetNomeDiretorioTemp() + DigitosDaChave(c.chave) + QStringLiteral(".pdf");
        cte->ExportarDACTEParaPDF(CampoImpressao(q, "ARQUIVO_CTE"), QString(), arquivo, true);
        return arquivo;
    };
    r.abreArquivo = abreArquivo ? abreArquivo : AbreArquivo;
    r.log = log_;
    r.mensagem = mensagem_;
    r.habilitarBotoes = habilitarBotoes;
    r.conferencia = conferenciaCTe;
    return PreviewSelecaoCTe(selecao, r);
}

} // namespace torka::edoc
