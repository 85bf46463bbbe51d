#include "registry/entities/ContaAnaliticaAutomatica.h"

#include "core/U_Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

namespace torka::registry {

namespace {

// The parameters rows of the company's group (bound :EMPRESA) that ask for the account.
QString ParametrosDoGrupo(const PapelContaAnalitica& papel)
{
    return QStringLiteral(" FROM TORKA_FIS.PARAMETROS P WHERE P.%1 = 1 AND P.UTILIZA_CONTAS_ANALITICAS = 1 AND "
                          "P.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE "
                          "F.CODIGO_EMPRESA_FILIAL = :EMPRESA OR F.CODIGO_EMPRESA = :EMPRESA)")
        .arg(QLatin1String(papel.colunaCriar));
}

} // namespace

QStringList TiposContaAnalitica(const QString& base, const Variant& empresa, const PapelContaAnalitica& papel)
{
    db::Query q(base);
    q.SQL().SetText(QStringLiteral("SELECT DISTINCT P.%1").arg(QLatin1String(papel.colunaTipo)) + ParametrosDoGrupo(papel) +
                    QStringLiteral(" ORDER BY 1"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    q.Open();
    QStringList tipos;
    for (; !q.Eof(); q.Next())
        tipos << q.Fields(0).AsString();
    return tipos;
}

QString DescricaoTipoConta(const QString& tipo)
{
    static const std::pair<const char*, const char*> kTipos[] = {
        {"D", "Despesas"}, {"R", "Receitas"}, {"C", "Custo"}, {"A", "Ativo"}, {"P", "Passivo"}};
    for (const auto& [codigo, descricao] : kTipos)
        if (tipo == QLatin1String(codigo))
            return QString::fromLatin1(descricao);
    return {};
}

std::optional<Recusa> ValidaTipoContaSintetica(const QString& base, const QString& tipo, const Variant& empresa,
                                               const PapelContaAnalitica& papel)
{
    const QStringList tipos = TiposContaAnalitica(base, empresa, papel);
    if (tipos.isEmpty() || tipos.first() == tipo)
        return std::nullopt;
    return Recusa{QStringLiteral("Atenção! O Tipo da Conta Sintética Informada \"%1\" não é o mesmo tipo de conta "
                                 "parametrizado em Parâmetros Contábil, Aba Contas Contábeis/Conta Analítica "
                                 "Automática/%2 \"%3\".")
                      .arg(DescricaoTipoConta(tipo), QLatin1String(papel.papel), DescricaoTipoConta(tipos.first())),
                  TipoMensagem::Aviso, {}};
}

std::variant<QString, Recusa> ConfereContaSintetica(const QString& base, const QString& texto, const Variant& empresa,
                                                    const PapelContaAnalitica& papel)
{
    const auto aviso = [](const char* t) { return Recusa{QString::fromUtf8(t), TipoMensagem::Aviso, {}}; };
    db::Query q(base);
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO, NVL(ATIVA, 1), TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                                   "CODIGO_CONTA_CONTABIL), TIPO_CLASSIFICACAO FROM TORKA_FIS.CONTA_CONTABIL WHERE CONTA = "
                                   ":CONTA ORDER BY CODIGO_CONTA_CONTABIL"));
    q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(TextoParaValor(texto, 0));
    q.Open();
    if (q.IsEmpty())
        return aviso("Atenção! Conta não cadastrada.");
    if (q.Fields(1).AsInteger() == 0)
        return aviso("Atenção! Conta cadastrada e não ativa.");
    if (q.Fields(2).AsInteger() == 0)
        return aviso("Atenção! A conta não é Sintética.");
    if (auto recusa = ValidaTipoContaSintetica(base, q.Fields(3).AsString(), empresa, papel))
        return *recusa;
    return q.Fields(0).AsString();
}

QString PesquisaContaSintetica(const Variant& empresa, const PapelContaAnalitica& papel)
{
    // The company is a whole number from the session, never typed text.
    const QString grupo = QString(ParametrosDoGrupo(papel)).replace(QStringLiteral(":EMPRESA"),
                                                                    QString::number(empresa.AsInteger()));
    return QStringLiteral("SELECT DISTINCT C.DESCRICAO \"Descrição\", C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\" "
                          "FROM TORKA_FIS.CONTA_CONTABIL C WHERE NVL(C.ATIVA, 1) = 1 AND "
                          "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 1 AND "
                          "C.TIPO_CLASSIFICACAO IN (SELECT P.%1") .arg(QLatin1String(papel.colunaTipo)) +
           grupo + QStringLiteral(") ORDER BY 3");
}

} // namespace torka::registry
