#include "edoc/frame/sat/U_SAT.h"

#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/sat/ConsultasSAT.h"

namespace torka::edoc::sat {

namespace {

// The letters ReplaceCaracteres replaces and their plain counterparts, as data.
constexpr struct {
    char16_t de;
    char para;
} kTrocas[] = {
    {u'á', 'a'}, {u'à', 'a'}, {u'â', 'a'}, {u'ã', 'a'}, {u'é', 'e'}, {u'è', 'e'}, {u'ê', 'e'}, {u'ë', 'e'},
    {u'í', 'i'}, {u'ì', 'i'}, {u'î', 'i'}, {u'ó', 'o'}, {u'ò', 'o'}, {u'ô', 'o'}, {u'õ', 'o'}, {u'ú', 'u'},
    {u'ù', 'u'}, {u'û', 'u'}, {u'ü', 'u'}, {u'ç', 'c'}, {u'Á', 'A'}, {u'À', 'A'}, {u'Â', 'A'}, {u'Ã', 'A'},
    {u'É', 'E'}, {u'È', 'E'}, {u'Ê', 'E'}, {u'Ë', 'E'}, {u'Í', 'I'}, {u'Ì', 'I'}, {u'Î', 'I'}, {u'Ó', 'O'},
    {u'Ò', 'O'}, {u'Ô', 'O'}, {u'Õ', 'O'}, {u'Ú', 'U'}, {u'Ù', 'U'}, {u'Û', 'U'}, {u'Ü', 'U'}, {u'Ç', 'C'},
    {u'º', '.'}, {u'ª', '.'},
};

} // namespace

TF_SAT::TF_SAT(const QString& conexaoCupom, net::Transport transporte)
    : Q_PDV_CUPOM(conexaoCupom),
      Q_PDV_CUPOM_DBE(QStringLiteral("Data_Base")),
      Q_TagsSAT(conexaoCupom),
      Q_TagsSatItem(conexaoCupom),
      Q_TagsRecebCupom(conexaoCupom),
      Q_PARAMETRO_PDV(conexaoCupom),
      IdHTTP1(transporte ? std::move(transporte) : net::Transport(&net::Send))
{
    Q_PDV_CUPOM.SQL().SetText(QString::fromLatin1(kSqlCupomPDV));
    Q_PDV_CUPOM_DBE.SQL().SetText(QString::fromLatin1(kSqlCupomPDV));
    Q_TagsSAT.SQL().SetText(QString::fromLatin1(kSqlTagsSAT));
    Q_TagsSatItem.SQL().SetText(QString::fromLatin1(kSqlTagsSatItem));
    Q_TagsRecebCupom.SQL().SetText(QString::fromLatin1(kSqlTagsRecebCupom));
    Q_PARAMETRO_PDV.SQL().SetText(QString::fromLatin1(kSqlParametroPDV));
}

void TF_SAT::GerarTags(QStringList& arquivo, const db::Dataset& Q_Tags)
{
    for (int i = 0; i < Q_Tags.FieldCount(); ++i) {
        const db::Field& campo = Q_Tags.Fields(i);
        if (campo.FieldName().toUpper() == QLatin1String("FIM"))
            break;
        if (campo.IsNull())
            continue;
        arquivo.append(campo.FieldName() + QLatin1Char('=') +
                       TextoEmUmaLinha(ReplaceCaracteres(campo.AsString())).trimmed());
    }
}

QString TF_SAT::ReplaceCaracteres(const QString& Valor)
{
    QString texto = Valor;
    for (QChar& c : texto)
        for (const auto& t : kTrocas)
            if (c.unicode() == t.de) {
                c = QLatin1Char(t.para);
                break;
            }
    return texto;
}

void TF_SAT::FechaConsultas()
{
    for (db::Query* q : {&Q_PDV_CUPOM, &Q_PDV_CUPOM_DBE, &Q_TagsSAT, &Q_TagsSatItem, &Q_TagsRecebCupom, &Q_PARAMETRO_PDV})
        q->Close();
}

} // namespace torka::edoc::sat
