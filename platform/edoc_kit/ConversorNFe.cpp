#include "platform/edoc_kit/ConversorNFe.h"

#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/edoc_kit/Esquemas.h"

namespace torka::edoc_kit {

namespace {

QString valor(const Tx2Bloco& nota, const char* id)
{
    const Tx2Campo* c = nota.campo(QString::fromLatin1(id));
    return c ? c->valor : QString();
}

QString confereChave(const Tx2Bloco& nota, int& linha)
{
    const Tx2Campo* id = nota.campo(QStringLiteral("A03"));
    if (!id) {
        linha = nota.linha;
        return QStringLiteral("a nota não tem a chave de acesso (campo Id_A03)");
    }
    linha = id->linha;
    if (!id->valor.startsWith(QLatin1StringView("NFe")))
        return QStringLiteral("o Id \"%1\" não começa por NFe").arg(id->valor);
    const QString emissao = valor(nota, "B09");
    PartesChave p;
    p.cUF = valor(nota, "B02");
    p.aamm = emissao.size() >= 7 ? emissao.mid(2, 2) + emissao.mid(5, 2) : QString();
    p.documento = valor(nota, "C02").isEmpty() ? valor(nota, "C02A") : valor(nota, "C02");
    p.modelo = valor(nota, "B06");
    p.serie = valor(nota, "B07");
    p.numero = valor(nota, "B08");
    p.tpEmis = valor(nota, "B22");
    p.codigo = valor(nota, "B03");
    p.dv = valor(nota, "B23");
    return ConfereChaveAcesso(id->valor.mid(3), p);
}

} // namespace

std::vector<NotaConvertida> ConverteLoteNFe(const QString& tx2, const QString& versaoEsquema)
{
    const QString pacote = versaoEsquema.trimmed().toLower();
    if (pacote != u"pl_009o" && pacote != u"pl_010b")
        throw ErroKit(QStringLiteral("O pacote de esquemas \"%1\" não é suportado (NF-e 4.00: pl_010b).").arg(versaoEsquema));
    const Tx2Lote lote = LeTx2(tx2);
    if (lote.documentos.empty())
        throw ErroKit(QStringLiteral("O TX2 não tem nenhuma nota."));
    std::vector<NotaConvertida> notas;
    for (size_t i = 0; i < lote.documentos.size(); ++i) {
        const Tx2Bloco& nota = lote.documentos[i];
        if (!nota.tipo.isEmpty())
            throw ErroKit(QStringLiteral("TX2, linha %1: \"INCLUIR%2\" não abre uma NF-e.").arg(nota.linha).arg(nota.tipo));
        const Tx2Campo* versao = nota.campo(QStringLiteral("A02"));
        if (versao && versao->valor != u"4.00")
            throw ErroKit(QStringLiteral("TX2, linha %1: a versão %2 do leiaute da NF-e não é suportada (4.00).")
                              .arg(versao->linha)
                              .arg(versao->valor));
        int linha = 0;
        if (const QString erro = confereChave(nota, linha); !erro.isEmpty())
            throw ErroKit(QStringLiteral("TX2, linha %1: %2.").arg(linha).arg(erro));
        NotaConvertida convertida;
        convertida.documento = ConverteDocumento(nota, LeiauteNFe400());
        convertida.chave = nota.campo(QStringLiteral("A03"))->valor.mid(3);
        convertida.ignorarModo = lote.ignorarModo[i];
        ExigeEsquema(convertida.documento.doc.get(), PacoteEsquema::NFe, "nfe_v4.00.xsd",
                     &convertida.documento.linhas, true);
        notas.push_back(std::move(convertida));
    }
    return notas;
}

QByteArray TextoLote(const std::vector<NotaConvertida>& notas)
{
    QByteArray texto;
    for (const NotaConvertida& n : notas)
        texto += TextoXml(n.documento.doc.get());
    return texto;
}

} // namespace torka::edoc_kit
