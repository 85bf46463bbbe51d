#include "edoc/server/TX2.h"

#include "core/U_TORKA.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QRegularExpression>

#include <cstring>

namespace torka::edoc {

namespace {

using T = TipoTX2;

// Opening and closing words of every block the kinds write.
constexpr PalavrasBloco kPalavras[] = {
    {T::NFe, "documento", "INCLUIR", "SALVAR"},
    {T::NFe, "item", "INCLUIRITEM", "SALVARITEM"},
    {T::NFe, "cobranca", "INCLUIRCOBRANCA", "SALVARCOBRANCA"},
    {T::NFe, "Nref", "INCLUIRPARTE=Nref", "SALVARPARTE=Nref"},
    {T::NFe, "DI", "INCLUIRPARTE=DI", "SALVARPARTE=DI"},
    {T::NFe, "ADI", "INCLUIRPARTE=ADI", "SALVARPARTE=ADI"},
    {T::NFe, "I05G", "INCLUIRPARTE=I05G", "SALVARPARTE=I05G"},
    {T::NFe, "detExport", "INCLUIRPARTE=detExport", "SALVARPARTE=detExport"},
    {T::NFe, "ExportInd", "INCLUIRPARTE=ExportInd", "SALVARPARTE=ExportInd"},
    {T::NFe, "LA18", "INCLUIRPARTE=LA18", "SALVARPARTE=LA18"},
    {T::NFe, "AUTXML", "INCLUIRPARTE=AUTXML", "SALVARPARTE=AUTXML"},
    {T::NFe, "YA", "INCLUIRPARTE=YA", "SALVARPARTE=YA"},
    {T::NFe, "YB", "INCLUIRPARTE=YB", "SALVARPARTE=YB"},
    {T::CTe, "documento", "incluirCTe", "salvarCTe"},
    {T::CTe, "infNF", "incluirinfNF", "salvarinfNF"},
    {T::CTe, "infNFe", "incluirinfNFe", "salvarinfNFe"},
    {T::CTe, "InfOutros", "incluirInfOutros", "salvarInfOutros"},
    {T::CTe, "Comp", "incluirComp", "salvarComp"},
    {T::CTe, "infQ", "incluirinfQ", "salvarinfQ"},
    {T::CTe, "seg", "incluirseg", "salvarseg"},
    {T::CTe, "veic", "incluirveic", "salvarveic"},
    {T::CTe, "moto", "incluirmoto", "salvarmoto"},
    {T::CTe, "ObsCont", "incluirObsCont", "salvarObsCont"},
    {T::MDFe, "documento", "incluirenviMDFe", "salvarenviMDFe"},
    {T::MDFe, "infMunCarrega", "incluirinfMunCarrega", "salvarinfMunCarrega"},
    {T::MDFe, "infPercurso", "incluirinfPercurso", "salvarinfPercurso"},
    {T::MDFe, "infMunDescarga", "incluirinfMunDescarga", "salvarinfMunDescarga"},
    {T::MDFe, "infPag", "incluirinfPag", "salvarinfPag"},
    {T::MDFe, "condutor", "incluircondutor", "salvarcondutor"},
    {T::MDFe, "Rodo", "incluirRodo", "salvarRodo"},
    {T::NFSe, "documento", "INCLUIRRPS", "SALVARRPS"},
    {T::NFSe, "servico", "INCLUIRSERVICO", "SALVARSERVICO"},
};

void EscreveCampos(QStringList& linhas, const db::Dataset& q)
{
    const int ultima = q.FieldCount() - 1;
    for (int i = 0; i < ultima; ++i) {
        const db::Field& campo = q.Fields(i);
        const Variant valor = campo.Value();
        if (valor.isNull())
            continue;
        linhas.append(campo.FieldName().toUpper() + QLatin1Char('=') + ValorTX2(valor));
    }
}

} // namespace

std::span<const PalavrasBloco> TabelaPalavrasTX2() { return kPalavras; }

const PalavrasBloco& PalavrasDe(TipoTX2 tipo, const char* bloco)
{
    for (const PalavrasBloco& p : kPalavras)
        if (p.tipo == tipo && std::strcmp(p.bloco, bloco) == 0)
            return p;
    throw Exception(QStringLiteral("Bloco TX2 desconhecido: ") + QString::fromLatin1(bloco));
}

QString ValorTX2(const Variant& valor)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    const QString texto = valor.AsString();
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto.trimmed();
    QStringList partes = texto.split(quebra);
    for (QString& p : partes)
        p = p.trimmed();
    return partes.join(QLatin1Char(' ')).trimmed();
}

void adicionarTagsTX2(QStringList& linhas, const db::Dataset& q)
{
    if (q.FieldCount() < 2)
        return;
    EscreveCampos(linhas, q);
}

void adicionarParteTX2(QStringList& linhas, db::Dataset& q, const QString& grupo)
{
    for (q.First(); !q.Eof(); q.Next()) {
        linhas.append(QStringLiteral("INCLUIRPARTE=") + grupo);
        adicionarTagsTX2(linhas, q);
        linhas.append(QStringLiteral("SALVARPARTE=") + grupo);
    }
}

double gerarNumeroLote(QStringList& linhas)
{
    const double numero = ProximoSequencial(QStringLiteral("torka_nfe.sq_numero_lote"));
    linhas.append(QStringLiteral("NumLote=") + QString::number(numero, 'f', 0));
    return numero;
}

QString modeloDocumentoNFe(double id_nota_fiscal)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(M.CODIGO,'55') FROM TORKA_NFE.NOTA_FISCAL N, TORKA_FIS.MODELO_DOCUMENTO_EFD M "
        "WHERE N.ID_MODELO_DOCUMENTO_EFD = M.ID_MODELO_DOCUMENTO_EFD (+) AND N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL")).SetAsFloat(id_nota_fiscal);
    q.Open();
    const QString modelo = q.Eof() ? QString() : q.Fields(0).AsString();
    return modelo.isEmpty() ? QStringLiteral("55") : modelo;
}

Variant empresaNFe(double id_nota_fiscal)
{
    return RetornaCampo(QStringLiteral("TORKA_NFE.NOTA_FISCAL"), QStringLiteral("CODIGO_EMPRESA"),
                        QStringLiteral("ID_NOTA_FISCAL"), QString(), Variant(id_nota_fiscal));
}

bool notaTecnicaVigente(const Variant& dataVigencia, const QDate& hoje)
{
    const QDate base(2021, 1, 1);
    const QDate vigencia = dataVigencia.isNull() ? base : dataVigencia.AsDateTime().toQDate();
    return vigencia > base && vigencia <= hoje;
}

std::optional<QString> CampoTX2(const QStringList& linhas, QStringView nome)
{
    for (const QString& linha : linhas) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual == nome.size() && QStringView(linha).left(igual).compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1);
    }
    return std::nullopt;
}

QString TextoTX2(const QStringList& linhas) { return linhas.join(QStringLiteral("\r\n")); }

} // namespace torka::edoc
