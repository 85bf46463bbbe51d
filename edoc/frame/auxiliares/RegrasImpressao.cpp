#include "edoc/frame/auxiliares/RegrasImpressao.h"

#include "core/U_TORKA.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

namespace torka::edoc {

namespace {

// Printable states in the normal emission mode, per kind.
struct RegraImpressao {
    TipoAba tipo;
    const char* situacoes;
};
constexpr RegraImpressao kRegras[] = {
    {TipoAba::NFe, "A"}, {TipoAba::NFSe, "A"}, {TipoAba::CTe, "AC"}, {TipoAba::MDFe, "EAC"}};

} // namespace

bool documentoImprimivel(TipoAba tipo, const QString& situacao, int formaEmissao)
{
    if (formaEmissao != 1)
        return true;
    for (const RegraImpressao& r : kRegras)
        if (r.tipo == tipo)
            return !situacao.isEmpty() && QString::fromLatin1(r.situacoes).contains(situacao.left(1));
    return false;
}

MensagemFinal mensagemFinalImpressao(const QStringList& recusados, int impressos)
{
    const QString recusa = QStringLiteral("Os Documentos ") + recusados.join(QStringLiteral(", ")) +
                           QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    if (impressos == 0)
        return {recusa, ui::MsgDlgType::Warning};
    if (!recusados.isEmpty())
        return {recusa + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"), ui::MsgDlgType::Warning};
    return {QStringLiteral("Documentos impressos na impressora padrão!"), ui::MsgDlgType::Information};
}

NotaImpressao LeNotaImpressao(db::Dataset& selecao)
{
    NotaImpressao n;
    n.id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO, NVL(N.FORMA_EMISSAO, 1), N.CHAVE_ACESSO, N.ARQUIVO_NFE, "
        "NVL(P.NFE_TARJA_CANCELADA, 0), NVL(P.IMPRIME_DOCUMENTO_PDF, 0) FROM TORKA_NFE.NOTA_FISCAL N "
        "LEFT JOIN TORKA_VEN.PARAMETROS_IMPRESSAO_EDOC P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "WHERE N.ID_NOTA_FISCAL = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(n.id);
    q.Open();
    if (q.Eof())
        return n;
    n.numero = q.Fields(0).AsString();
    n.serie = q.Fields(1).AsString();
    n.situacao = q.Fields(2).AsString();
    n.forma = static_cast<int>(q.Fields(3).AsInteger());
    n.chave = q.Fields(4).AsString();
    n.xml = q.Fields(5).AsString();
    n.tarja = static_cast<int>(q.Fields(6).AsInteger());
    n.pdf = static_cast<int>(q.Fields(7).AsInteger());
    return n;
}

QString CampoImpressao(db::Dataset& linha, const char* nome)
{
    const db::Field* f = linha.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

int InteiroImpressao(db::Dataset& linha, const char* nome, int padrao)
{
    const db::Field* f = linha.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? static_cast<int>(f->AsInteger()) : padrao;
}

QString PreviewSelecaoCTe(db::Dataset& selecao, const RoteiroPreviewCTe& r)
{
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    const auto botoes = [&r](bool h) {
        if (r.habilitarBotoes)
            r.habilitarBotoes(h);
    };
    botoes(false);
    if (selecao.IsEmpty()) {
        r.mensagem({QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::MsgDlgType::Warning});
        botoes(true);
        return QString();
    }
    QStringList pdfs;
    bool automaticos = false, manuais = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const CTeImpressao c = r.documento(selecao);
        // The preview takes the DACTE of authorised, cancelled and FS-DA CT-e only; the others,
        // also those the server would print, are conference copies.
        if (c.situacao != u"A" && c.situacao != u"C" && c.forma != 5) {
            InsereClausulaIn(c.manual ? 25 : 5, selecao.FieldByName(QStringLiteral("ID_CTE")).Value());
            (c.manual ? manuais : automaticos) = true;
            continue;
        }
        try {
            pdfs << r.pdf(selecao, c);
        } catch (const std::exception& e) {
            r.log(QStringLiteral("CT-e ") + c.numero + QStringLiteral(": ") + QString::fromUtf8(e.what()).trimmed(), Qt::red);
        }
    }
    QString mesclado;
    try {
        mesclado = MesclaPdfsEdoc(pdfs, QStringLiteral("Dactes"));
        if (!mesclado.isEmpty() && r.abreArquivo)
            r.abreArquivo(mesclado);
    } catch (const std::exception& e) {
        r.log(QString::fromUtf8(e.what()), Qt::red);
    }
    botoes(true);
    for (const bool manual : {false, true}) {
        if (!(manual ? manuais : automaticos))
            continue;
        if (r.conferencia)
            r.conferencia(manual);
        else
            r.log(QStringLiteral("Cópia de conferência do CT-e: não conectada."), Qt::black);
    }
    return mesclado;
}

void ImprimeSelecaoNFe(db::Dataset& selecao, const RoteiroImpressaoNFe& r)
{
    LimpaClausulaIn(5);
    if (selecao.IsEmpty()) {
        r.mensagem({QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::MsgDlgType::Warning});
        return;
    }
    const QString rotulo = r.tipo == TipoAba::NFSe ? QStringLiteral("NFS-e ") : QStringLiteral("NF-e ");
    selecao.First();
    const bool emPdf = LeNotaImpressao(selecao).pdf != 0;
    QStringList recusados, pdfs;
    int impressos = 0, conferencias = 0;
    NotaImpressao n;
    for (; !selecao.Eof(); selecao.Next()) {
        n = LeNotaImpressao(selecao);
        if (!documentoImprimivel(r.tipo, n.situacao, n.forma)) {
            // PDF printing lists every conference note; direct printing only a cancelled one
            // the company stamps (it counts as printed), the others are not printed.
            if (emPdf || (n.situacao == u"C" && n.tarja == 1)) {
                InsereClausulaIn(5, Variant(n.id));
                ++conferencias;
                impressos += emPdf ? 0 : 1;
            } else {
                recusados << n.numero;
            }
            continue;
        }
        try {
            if (emPdf)
                pdfs << r.pdf(n);
            else
                r.imprime(n);
            ++impressos;
        } catch (const std::exception& e) {
            r.log(rotulo + n.numero + QStringLiteral(": ") + QString::fromUtf8(e.what()).trimmed(), Qt::red);
            if (!emPdf)
                recusados << n.numero;
        }
    }
    try {
        const QString mesclado = MesclaPdfsEdoc(pdfs, QStringLiteral("Danfe"));
        if (!mesclado.isEmpty() && r.imprimeArquivo)
            r.imprimeArquivo(mesclado);
    } catch (const std::exception& e) {
        r.log(QString::fromUtf8(e.what()), Qt::red);
    }
    r.mensagem(mensagemFinalImpressao(recusados, impressos));
    if (n.situacao == u"C" && n.tarja == 1 && conferencias > 0 && r.copiaCancelada)
        r.copiaCancelada();
}

void ImprimeCopiaConferencia(const std::function<void(const QStringList& titulo, bool naTela)>& nfe,
                             const std::function<void(bool naTela)>& nfse, const QStringList& titulo, bool naTela,
                             bool paginaNFSe, const std::function<void(const QString& texto, const QColor& cor)>& log)
{
    if (paginaNFSe ? static_cast<bool>(nfse) : static_cast<bool>(nfe)) {
        paginaNFSe ? nfse(naTela) : nfe(titulo, naTela);
        return;
    }
    log(QStringLiteral("Cópia de conferência (") + titulo.join(QString()) + QStringLiteral("): não conectada."), Qt::black);
}

} // namespace torka::edoc
