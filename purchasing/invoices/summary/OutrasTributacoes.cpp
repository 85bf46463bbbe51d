#include "purchasing/invoices/summary/OutrasTributacoes.h"

#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Query.h"
#include "purchasing/invoices/taxes/Arredondamento.h"

namespace torka::purchasing::summary {

using payables::ExisteSql;

namespace {

const char* const kNaoPermitidoCategoria =
    "Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o cadastro de Tipo Imposto!";
const char* const kRetencaoNaoPermitida =
    "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!";

// The natures of the invoice's items of every kind (:NOTA).
const char* const kNaturezasItens =
    "SELECT CODIGO_NATUREZA_OPERACAO FROM TORKA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
    "UNION SELECT CODIGO_NATUREZA_OPERACAO FROM TORKA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
    "UNION SELECT CODIGO_NATUREZA_OPERACAO FROM TORKA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
    "UNION SELECT DI.CODIGO_NATUREZA_OPERACAO FROM TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM DI "
    "JOIN TORKA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE_NOTA = DI.ID_DEVOLUCAO_CLIENTE_NOTA "
    "JOIN TORKA_VEN.DEVOLUCAO_CLIENTE DC ON DC.ID_DEVOLUCAO_CLIENTE = DN.ID_DEVOLUCAO_CLIENTE "
    "WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :NOTA";

// The tax types of entries of the company's country (:PAIS) allowed for the invoice's category
// (:CATEGORIA).
const char* const kTiposDaNota =
    "FROM TORKA_FIS.TIPO_IMPOSTO T JOIN TORKA_FIS.PAIS_TIPO_IMPOSTO PT ON PT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO "
    "JOIN TORKA_FIS.PAIS P ON P.ID_PAIS = PT.ID_PAIS WHERE T.ENTRADA = 1 AND P.CODIGO_PAIS = :PAIS "
    "AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM TORKA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C "
    "WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA))";

Recusa Aviso(const char* texto, CampoOutraTributacao campo) { return Recusa{QString::fromUtf8(texto), false, campo}; }

} // namespace

std::optional<TipoImpostoEntrada> LeTipoImposto(int codigo, double categoria)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG# 6774*/ T.CODIGO_TIPO_IMPOSTO, T.DESCRICAO, NVL(T.RETENCAO_FONTE, 0) RETENCAO_FONTE, "
        "NVL(T.INCLUIR_DIRF, 0) INCLUIR_DIRF, T.TIPO_ALIQUOTA_IMP_RETENCAO, NVL(T.ALIQUOTA_FIXA_IMP_RETENCAO, 0) ALIQUOTA_FIXA, "
        "CASE WHEN NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM TORKA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C "
        "WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA) THEN 1 ELSE 0 END "
        "PERMITIDO FROM TORKA_FIS.TIPO_IMPOSTO T WHERE T.CODIGO_TIPO_IMPOSTO = :CODIGO AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4)"));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(codigo);
    q.ParamByName(QStringLiteral("CATEGORIA")).SetAsFloat(categoria);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    TipoImpostoEntrada t;
    t.codigo = codigo;
    t.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    t.retencaoFonte = q.FieldByName(QStringLiteral("RETENCAO_FONTE")).AsInteger();
    t.incluirDirf = q.FieldByName(QStringLiteral("INCLUIR_DIRF")).AsInteger();
    t.tipoAliquota = q.FieldByName(QStringLiteral("TIPO_ALIQUOTA_IMP_RETENCAO")).AsString();
    t.aliquotaFixa = q.FieldByName(QStringLiteral("ALIQUOTA_FIXA")).AsFloat();
    t.categoriaPermitida = q.FieldByName(QStringLiteral("PERMITIDO")).AsInteger() == 1;
    return t;
}

SaidaTipoImposto SaiTipoImposto(const TipoImpostoEntrada& tipo, bool novo, bool destacadoVisivel)
{
    SaidaTipoImposto s;
    s.nomeImposto = tipo.descricao;
    s.destacadoVisivel = destacadoVisivel;
    if (!tipo.categoriaPermitida) {
        s.recusa = Aviso(kNaoPermitidoCategoria, CampoOutraTributacao::TipoImposto);
        return s;
    }
    s.aliquotaHabilitada = tipo.tipoAliquota != QLatin1String("F");
    if (!s.aliquotaHabilitada)
        s.aliquota = tipo.aliquotaFixa;
    s.painelRetencao = PainelRetencaoVisivel(tipo.codigo, tipo.incluirDirf);
    if (tipo.retencaoFonte != 1) {
        s.destacadoVisivel = false;
    } else {
        if (novo || !destacadoVisivel)
            s.destacado = 0;
        s.destacadoVisivel = true;
    }
    return s;
}

bool PainelRetencaoVisivel(int codigoTipoImposto, int incluirDirf) { return codigoTipoImposto == 5 || incluirDirf == 1; }

torka::Currency ValorOutraTributacao(Currency base, double aliquota) { return taxes::Percentual(base, aliquota, 2); }

std::optional<Recusa> ChecaNatureza(double sequencialNota, double cfop)
{
    if (ExisteSql(QStringLiteral("SELECT 1 FROM (") + QLatin1String(kNaturezasItens) +
                      QStringLiteral(") X WHERE X.CODIGO_NATUREZA_OPERACAO = :CFOP"),
                  {{"NOTA", sequencialNota}, {"CFOP", cfop}}))
        return std::nullopt;
    return Recusa{QStringLiteral("Natureza de Operação informada não pertence a nenhum dos itens da nota! Por favor verifique!"),
                  true, CampoOutraTributacao::Natureza};
}

QString SqlPesquisaNatureza()
{
    return QStringLiteral("SELECT /*PRG# 6774*/ N.CODIGO_NATUREZA_OPERACAO \"Código\", N.NOME \"Descrição\" "
                          "FROM TORKA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO IN (") +
           QString::fromLatin1(kNaturezasItens).replace(QLatin1String(":NOTA"), QLatin1String(":SEQUENCIAL_NOTA_ENTRADA")) +
           QStringLiteral(") ORDER BY 2");
}

QString SqlPesquisaTipoImposto()
{
    return QStringLiteral("SELECT /*PRG# 6774*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\" ") +
           QLatin1String(kTiposDaNota) + QStringLiteral(" AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4) ORDER BY 1");
}

QString SqlPesquisaRetencao()
{
    return QStringLiteral("SELECT /*PRG# 6774*/ R.CODIGO_RETENCAO \"Código Retenção\", R.DESCRICAO \"Descrição\" "
                          "FROM TORKA_FIS.TIPO_RETENCAO_IRRF R JOIN TORKA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P "
                          "ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF WHERE P.CODIGO_TIPO_IMPOSTO = :TIPO ORDER BY 1");
}

std::optional<Recusa> ChecaRetencao(int codigoTipoImposto, const QString& codigoRetencao, RetencaoPermitida* permitida)
{
    bool numero = false;
    const double codigo = codigoRetencao.trimmed().toDouble(&numero);
    if (!numero || codigo <= 0)
        return Aviso("Atenção! Código Retenção não localizado. Por favor verifique.", CampoOutraTributacao::CodigoRetencao);
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG# 6774*/ R.ID_TIPO_RETENCAO_IRRF, R.DESCRICAO FROM TORKA_FIS.TIPO_RETENCAO_IRRF R "
                                   "JOIN TORKA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF "
                                   "WHERE P.CODIGO_TIPO_IMPOSTO = :TIPO AND R.CODIGO_RETENCAO = :CODIGO"));
    q.ParamByName(QStringLiteral("TIPO")).SetAsInteger(codigoTipoImposto);
    q.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(codigo);
    q.Open();
    if (q.Eof())
        return Aviso(kRetencaoNaoPermitida, CampoOutraTributacao::CodigoRetencao);
    if (permitida) {
        permitida->id = q.Fields(0).AsFloat();
        permitida->descricao = q.Fields(1).AsString();
    }
    return std::nullopt;
}

std::optional<Recusa> ChecaAntesGravar(const NotaOutraTributacao& nota, const LinhaOutraTributacao& linha,
                                       std::optional<double>& idRetencao)
{
    // (a) a tax type of entries, of the company's country, allowed for the category, and on a
    // Brazilian company none of the summary's types.
    const int t = linha.codigoTipoImposto;
    const bool resumo = t >= 1 && t <= 4;
    const bool tipoResumo = nota.codigoPais == 55 && (nota.frete ? resumo : resumo || t == 11);
    const bool valido =
        !tipoResumo &&
        ExisteSql(QStringLiteral("SELECT /*PRG# 6774*/ 1 ") + QLatin1String(kTiposDaNota) +
                      QStringLiteral(" AND T.CODIGO_TIPO_IMPOSTO = :TIPO"),
                  {{"TIPO", t}, {"PAIS", nota.codigoPais}, {"CATEGORIA", nota.categoria}});
    if (!valido)
        return Recusa{QStringLiteral("Tipo imposto inválido !"), true, CampoOutraTributacao::TipoImposto};
    // (b) the withholding code the panel asks for.
    const QString retencao = linha.codigoRetencao.trimmed();
    if (linha.painelRetencao && retencao.isEmpty())
        return Aviso("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique.", CampoOutraTributacao::CodigoRetencao);
    // (c) its key for the tax type.
    idRetencao.reset();
    if (!retencao.isEmpty()) {
        RetencaoPermitida permitida;
        if (ChecaRetencao(t, retencao, &permitida))
            return Aviso(kRetencaoNaoPermitida, CampoOutraTributacao::CodigoRetencao);
        idRetencao = permitida.id;
    }
    // (d) the nature of operation.
    if (linha.codigoNatureza.trimmed().isEmpty())
        return Aviso("É obrigatório informar a Natureza de Operação! Por favor Verifique!", CampoOutraTributacao::Natureza);
    return std::nullopt;
}

} // namespace torka::purchasing::summary
