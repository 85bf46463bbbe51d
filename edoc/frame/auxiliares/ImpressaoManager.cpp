#include "edoc/frame/auxiliares/ImpressaoManager.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/server/CaminhosManager.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "edoc/server/mdfe/EnvioMDFe.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "edoc/server/nfse/EnvioNFSe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QCoreApplication>

#include <utility>

namespace torka::edoc {

namespace {

const QString kNadaSelecionado = QStringLiteral("Nenhum Documento Selecionado para ser Impresso!");

int contaClausulaIn(int chave)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    q.Open();
    return static_cast<int>(q.Fields(0).AsInteger());
}

// A CT-e's print facts, read from the CT-e itself (the selection carries only some of them);
// the manual flag from the selection when it has one.
CTeImpressao leCTe(db::Dataset& selecao)
{
    CTeImpressao c;
    c.manual = InteiroImpressao(selecao, "DOCUMENTO_MANUAL", 0) != 0;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT SITUACAO, NVL(FORMA_EMISSAO, 1), CHAVE_ACESSO, NUMERO_DOCUMENTO FROM TORKA_FIS.CTE "
                                   "WHERE ID_CTE = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(selecao.FieldByName(QStringLiteral("ID_CTE")).AsFloat());
    q.Open();
    if (q.Eof())
        return c;
    c.situacao = q.Fields(0).AsString();
    c.forma = static_cast<int>(q.Fields(1).AsInteger());
    c.chave = q.Fields(2).AsString().trimmed();
    c.numero = q.Fields(3).AsString();
    return c;
}

} // namespace

ImpressaoServidor::ImpressaoServidor(ClienteManager& cliente, Log log, Mensagem mensagem)
    : imprimeArquivo(ImprimeArquivo), abreArquivo(AbreArquivo), cliente_(cliente), log_(std::move(log)),
      mensagem_(std::move(mensagem))
{
}

void ImpressaoServidor::botoes(bool habilitar)
{
    if (habilitarBotoes)
        habilitarBotoes(habilitar);
}

QString ImpressaoServidor::baixarPdf(const QString& caminho, const QString& nome)
{
    const QString endereco = cliente_.Get(caminho);
    validaException(endereco, cliente_.delimitador());
    const QString arquivo = cliente_.BaixaArquivo(endereco.trimmed(), nome, QStringLiteral(".pdf"));
    ConfereArquivoPdfBaixado(arquivo);
    return arquivo;
}

bool ImpressaoServidor::imprimeNoServidor(const QString& caminho, const QString& numero)
{
    try {
        const QString resposta = cliente_.Get(caminho);
        if (!validaExceptionSemRetornarExcecao(resposta))
            return true;
        log_(numero + QStringLiteral(": ") + resposta.trimmed(), Qt::red);
    } catch (const std::exception& e) {
        log_(numero + QStringLiteral(": ") + QString::fromUtf8(e.what()), Qt::red);
    }
    return false;
}

QString ImpressaoServidor::pdfNFSe(const NotaImpressao& n)
{
    return BaixaPdfNFSe(cliente_, cidade, n.numero, n.serie, n.chave.trimmed());
}

void ImpressaoServidor::conferencia(const QStringList& titulo, bool naTela, bool nfse)
{
    ImprimeCopiaConferencia(conferenciaNFe, conferenciaNFSe, titulo, naTela, nfse, log_);
}

void ImpressaoServidor::imprimirNFe(db::Dataset& selecao, bool paginaNFSe)
{
    botoes(false);
    // Nothing is printed until the server prints the units this selection needs.
    if (!selecao.IsEmpty()) {
        try {
            configurarImpressaoUnidadeTributada(cliente_, selecao);
        } catch (const std::exception& e) {
            log_(QStringLiteral("Modo de impressão da unidade tributável: ") + QString::fromUtf8(e.what()).trimmed(), Qt::red);
            botoes(true);
            return;
        }
    }
    RoteiroImpressaoNFe r;
    r.tipo = paginaNFSe ? TipoAba::NFSe : TipoAba::NFe;
    r.pdf = [this, paginaNFSe](const NotaImpressao& n) {
        return paginaNFSe ? pdfNFSe(n)
                          : baixarPdf(MontaCaminho("imprime", kTipoNFe, {{QStringLiteral("chave"), DigitosDaChave(n.chave)}}), n.chave);
    };
    r.imprime = [this, paginaNFSe](const NotaImpressao& n) {
        const QString caminho = paginaNFSe ? MontaCaminho("imprimeNFSeImpressora", kTipoNFSe,
                                                          {{QStringLiteral("cidade"), cidade},
                                                           {QStringLiteral("numero"), n.numero},
                                                           {QStringLiteral("serie"), n.serie},
                                                           {QStringLiteral("chave"), n.chave.trimmed()},
                                                           {QStringLiteral("impressora"), impressora}})
                                           : MontaCaminho("imprimeImpressora", kTipoNFe,
                                                          {{QStringLiteral("chave"), DigitosDaChave(n.chave)},
                                                           {QStringLiteral("impressora"), impressora}});
        const QString resposta = cliente_.Get(caminho);
        if (validaExceptionSemRetornarExcecao(resposta))
            throw Exception(resposta.trimmed());
    };
    r.imprimeArquivo = imprimeArquivo;
    r.log = log_;
    r.mensagem = mensagem_;
    r.copiaCancelada = [this, paginaNFSe] {
        conferencia({QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}, false, paginaNFSe);
    };
    ImprimeSelecaoNFe(selecao, r);
    botoes(true);
}

void ImpressaoServidor::imprimirCada(
    db::Dataset& selecao, TipoAba tipo,
    const std::function<void(db::Dataset&, QString& situacao, int& forma, QString& chave, QString& numero)>& documento,
    const std::function<QString(const QString& chave)>& caminho)
{
    botoes(false);
    struct Religa {
        ImpressaoServidor& s;
        ~Religa() { s.botoes(true); }
    } religa{*this};
    if (selecao.IsEmpty()) {
        mensagem_({kNadaSelecionado, ui::MsgDlgType::Warning});
        return;
    }
    QStringList recusados;
    int impressos = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        QString situacao, chave, numero;
        int forma = 1;
        documento(selecao, situacao, forma, chave, numero);
        if (documentoImprimivel(tipo, situacao, forma) && imprimeNoServidor(caminho(chave), numero))
            ++impressos;
        else
            recusados << numero;
    }
    mensagem_(mensagemFinalImpressao(recusados, impressos));
}

void ImpressaoServidor::imprimirCTe(db::Dataset& selecao)
{
    imprimirCada(
        selecao, TipoAba::CTe,
        [](db::Dataset& q, QString& situacao, int& forma, QString& chave, QString& numero) {
            const CTeImpressao c = leCTe(q);
            situacao = c.situacao, forma = c.forma, chave = c.chave, numero = c.numero;
        },
        [](const QString& chave) { return MontaCaminho("imprimeCTeImpressora", QString(), {{QStringLiteral("chave"), chave}}); });
}

void ImpressaoServidor::imprimirMDFe(db::Dataset& selecao)
{
    imprimirCada(
        selecao, TipoAba::MDFe,
        [](db::Dataset& q, QString& situacao, int& forma, QString& chave, QString& numero) {
            situacao = CampoImpressao(q, "SITUACAO_MDFE");
            forma = InteiroImpressao(q, "FORMA_EMISSAO", 1);
            chave = CampoImpressao(q, "CHAVE_ACESSO").trimmed();
            numero = CampoImpressao(q, "NUMERO_MDFE");
        },
        [this](const QString& chave) {
            return MontaCaminho("imprimeImpressora", kTipoMDFe,
                                {{QStringLiteral("chave"), chave}, {QStringLiteral("impressora"), impressora}});
        });
}

QString ImpressaoServidor::previewCTe(db::Dataset& selecao)
{
    RoteiroPreviewCTe r;
    r.documento = [](db::Dataset& q) { return leCTe(q); };
    r.pdf = [this](db::Dataset&, const CTeImpressao& c) {
        return baixarPdf(MontaCaminho("imprimeCTe", QString(), {{QStringLiteral("chave"), c.chave}}), c.chave);
    };
    r.abreArquivo = abreArquivo;
    r.log = log_;
    r.mensagem = mensagem_;
    r.habilitarBotoes = habilitarBotoes;
    r.conferencia = conferenciaCTe;
    return PreviewSelecaoCTe(selecao, r);
}

QString ImpressaoServidor::previewNFSe(db::Dataset& selecao)
{
    LimpaClausulaIn(5);
    botoes(false);
    if (selecao.IsEmpty()) {
        mensagem_({kNadaSelecionado, ui::MsgDlgType::Warning});
        botoes(true);
        return {};
    }
    QStringList pdfs;
    NotaImpressao n;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        n = LeNotaImpressao(selecao);
        if (!documentoImprimivel(TipoAba::NFSe, n.situacao, n.forma)) {
            InsereClausulaIn(5, Variant(n.id));
            continue;
        }
        try {
            pdfs << pdfNFSe(n);
        } catch (const std::exception& e) {
            log_(QStringLiteral("NFS-e ") + n.numero + QStringLiteral(": ") + QString::fromUtf8(e.what()), Qt::red);
        }
        QCoreApplication::processEvents();
    }
    QString mesclado;
    try {
        mesclado = MesclaPdfsEdoc(pdfs, QStringLiteral("Danfe"));
        if (!mesclado.isEmpty() && abreArquivo)
            abreArquivo(mesclado);
    } catch (const std::exception& e) {
        log_(QString::fromUtf8(e.what()), Qt::red);
    }
    botoes(true);
    if (contaClausulaIn(5) > 0) {
        if (n.situacao == u"C" && n.tarja == 0) {
            mensagem_({QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                       ui::MsgDlgType::Warning});
            return mesclado;
        }
        conferencia({}, true, true);
    }
    return mesclado;
}

} // namespace torka::edoc
