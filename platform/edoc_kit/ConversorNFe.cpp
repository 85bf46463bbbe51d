#include "platform/edoc_kit/ConversorNFe.h"

#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/edoc_kit/Esquemas.h"

#include <functional>

namespace torka::edoc_kit {

namespace {

QString valor(const Tx2Bloco& nota, const char* id)
{
    const Tx2Campo* c = nota.campo(QString::fromLatin1(id));
    return c ? c->valor : QString();
}

// The layout IDs of a kind's key fields.
struct CamposChave {
    const char *id, *prefixo, *cUF, *emissao, *cnpj, *cpf, *modelo, *serie, *numero, *tpEmis, *codigo, *dv;
};
constexpr CamposChave kChaveNFe{"A03", "NFe", "B02", "B09", "C02", "C02A", "B06", "B07", "B08", "B22", "B03", "B23"};
constexpr CamposChave kChaveCTe{"3", "CTe", "5", "13", "95", "", "10", "11", "12", "15", "6", "16"};

QString confereChave(const Tx2Bloco& nota, const CamposChave& k, int& linha)
{
    const Tx2Campo* id = nota.campo(QString::fromLatin1(k.id));
    if (!id) {
        linha = nota.linha;
        return QStringLiteral("o documento não tem a chave de acesso (campo Id)");
    }
    linha = id->linha;
    if (!id->valor.startsWith(QLatin1StringView(k.prefixo)))
        return QStringLiteral("o Id \"%1\" não começa por %2").arg(id->valor, QString::fromLatin1(k.prefixo));
    const QString emissao = valor(nota, k.emissao);
    PartesChave p;
    p.cUF = valor(nota, k.cUF);
    p.aamm = emissao.size() >= 7 ? emissao.mid(2, 2) + emissao.mid(5, 2) : QString();
    p.documento = valor(nota, k.cnpj).isEmpty() && *k.cpf ? valor(nota, k.cpf) : valor(nota, k.cnpj);
    p.modelo = valor(nota, k.modelo);
    p.serie = valor(nota, k.serie);
    p.numero = valor(nota, k.numero);
    p.tpEmis = valor(nota, k.tpEmis);
    p.codigo = valor(nota, k.codigo);
    p.dv = valor(nota, k.dv);
    return ConfereChaveAcesso(id->valor.mid(qstrlen(k.prefixo)), p);
}

struct TipoDocumento {
    const char* tipo;
    const char* idVersao;
    const char* versaoAceita;
    const CamposChave& chave;
    const Leiaute& leiaute;
};

// One document converted after its version and key are checked.
NotaConvertida converteNota(const Tx2Bloco& nota, bool ignorarModo, const TipoDocumento& t)
{
    if (nota.tipo != QLatin1StringView(t.tipo))
        throw ErroKit(QStringLiteral("TX2, linha %1: \"INCLUIR%2\" não abre um documento %3.")
                          .arg(nota.linha)
                          .arg(nota.tipo, t.leiaute.nome));
    const Tx2Campo* versao = nota.campo(QString::fromLatin1(t.idVersao));
    if (versao && versao->valor != QLatin1StringView(t.versaoAceita))
        throw ErroKit(QStringLiteral("TX2, linha %1: a versão %2 do leiaute não é suportada (%3).")
                          .arg(versao->linha)
                          .arg(versao->valor, t.leiaute.nome));
    int linha = 0;
    if (const QString erro = confereChave(nota, t.chave, linha); !erro.isEmpty())
        throw ErroKit(QStringLiteral("TX2, linha %1: %2.").arg(linha).arg(erro));
    NotaConvertida convertida;
    convertida.documento = ConverteDocumento(nota, t.leiaute);
    convertida.chave = nota.campo(QString::fromLatin1(t.chave.id))->valor.mid(qstrlen(t.chave.prefixo));
    convertida.ignorarModo = ignorarModo;
    return convertida;
}

// Converts each document of the batch after its version and key are checked.
std::vector<NotaConvertida> converteLote(const Tx2Lote& lote, const TipoDocumento& t,
                                         const std::function<void(NotaConvertida&)>& valida)
{
    if (lote.documentos.empty())
        throw ErroKit(QStringLiteral("O TX2 não tem nenhum documento."));
    std::vector<NotaConvertida> notas;
    for (size_t i = 0; i < lote.documentos.size(); ++i) {
        NotaConvertida convertida = converteNota(lote.documentos[i], lote.ignorarModo[i], t);
        valida(convertida);
        notas.push_back(std::move(convertida));
    }
    return notas;
}

const TipoDocumento& tipoNFe()
{
    static const TipoDocumento t{"", "A02", "4.00", kChaveNFe, LeiauteNFe400()};
    return t;
}

void exigePacoteNFe(const QString& versaoEsquema)
{
    const QString pacote = versaoEsquema.trimmed().toLower();
    if (pacote != u"pl_009o" && pacote != u"pl_010b")
        throw ErroKit(QStringLiteral("O pacote de esquemas \"%1\" não é suportado (NF-e 4.00: pl_010b).").arg(versaoEsquema));
}

void validaNFe(NotaConvertida& n)
{
    ExigeEsquema(n.documento.doc.get(), PacoteEsquema::NFe, "nfe_v4.00.xsd", &n.documento.linhas, true);
}

} // namespace

std::vector<NotaConvertida> ConverteLoteNFe(const QString& tx2, const QString& versaoEsquema)
{
    exigePacoteNFe(versaoEsquema);
    return converteLote(LeTx2(tx2), tipoNFe(), validaNFe);
}

std::vector<bool> ConverteLoteNFePorNota(const QString& tx2, const QString& versaoEsquema,
                                         const std::function<void(NotaConvertida&)>& nota)
{
    exigePacoteNFe(versaoEsquema);
    LeitorTx2 leitor(tx2);
    try {
        for (Tx2Bloco documento; leitor.proximo(documento);) {
            NotaConvertida convertida = converteNota(documento, false, tipoNFe());
            validaNFe(convertida);
            nota(convertida);
        }
    } catch (const ErroKit&) {
        // The whole text read first names the first fault of its lines before any note's own:
        // the same error as the batch converted whole.
        ConverteLoteNFe(tx2, versaoEsquema);
        throw;
    }
    if (leitor.lote.ignorarModo.empty())
        throw ErroKit(QStringLiteral("O TX2 não tem nenhum documento."));
    return std::move(leitor.lote.ignorarModo);
}

namespace {

// The CT-e and MDF-e texts close their main block before their groups: each
// group block that follows belongs to the document opened before it.
Tx2Lote juntaGrupos(Tx2Lote lido, const char* principal, const char* palavra)
{
    Tx2Lote lote;
    for (size_t i = 0; i < lido.documentos.size(); ++i) {
        Tx2Bloco& bloco = lido.documentos[i];
        if (bloco.tipo == QLatin1StringView(principal)) {
            lote.documentos.push_back(std::move(bloco));
            lote.ignorarModo.push_back(lido.ignorarModo[i]);
        } else if (lote.documentos.empty()) {
            throw ErroKit(QStringLiteral("TX2, linha %1: o bloco \"%2\" vem antes de \"%3\".")
                              .arg(bloco.linha)
                              .arg(bloco.tipo, QString::fromLatin1(palavra)));
        } else {
            lote.documentos.back().filhos.push_back(std::move(bloco));
        }
    }
    return lote;
}

constexpr CamposChave kChaveMDFe{"3", "MDFe", "5", "14", "26", "", "8", "9", "10", "15", "11", "12"};

} // namespace

std::vector<NotaConvertida> ConverteLoteCTe(const QString& tx2)
{
    const TipoDocumento cte{"CTE", "2", "4.00", kChaveCTe, LeiauteCTe400()};
    auto ctes = converteLote(juntaGrupos(LeTx2(tx2), "CTE", "incluirCTe"), cte, [](NotaConvertida&) {});
    for (NotaConvertida& c : ctes)
        ExigeEsquema(c.documento.doc.get(), PacoteEsquema::CTe, "cte_v4.00.xsd", &c.documento.linhas, true);
    return ctes;
}

std::vector<NotaConvertida> ConverteLoteMDFe(const QString& tx2)
{
    const TipoDocumento mdfe{"ENVIMDFE", "2", "3.00", kChaveMDFe, LeiauteMDFe300()};
    auto mdfes = converteLote(juntaGrupos(LeTx2(tx2), "ENVIMDFE", "incluirenviMDFe"), mdfe, [](NotaConvertida&) {});
    for (NotaConvertida& m : mdfes)
        ExigeEsquema(m.documento.doc.get(), PacoteEsquema::MDFe, "mdfe_v3.00.xsd", &m.documento.linhas, true);
    return mdfes;
}

QByteArray TextoLote(const std::vector<NotaConvertida>& notas)
{
    QByteArray texto;
    for (const NotaConvertida& n : notas)
        texto += TextoXml(n.documento.doc.get());
    return texto;
}

} // namespace torka::edoc_kit
