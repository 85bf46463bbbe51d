#include "finance/payables/titles/PrazoVencimento.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "finance/payables/titles/ConsultaValor.h"
#include "platform/values/DateTime.h"

namespace torka::payables {

std::optional<int> PrazoMinimoNoFechamento(const PrazoDoTitulo& t)
{
    int minimo = PrimeiroValor(QStringLiteral("SELECT DIAS_MINIMO_VENCIMENTO FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :LOCAL"),
                               {{"LOCAL", t.empresaLocal}})
                     .AsInteger();
    const Variant minimoEmpenho = PrimeiroValor(
        QStringLiteral("SELECT MIN(PE.DIAS_MINIMO_VENCIMENTO) FROM TORKA_FIN.PARAMETROS_EMPENHO PE, TORKA_FIN.PARAMETROS P "
                       "WHERE P.ID_PARAMETRO = PE.ID_PARAMETRO AND P.CODIGO_EMPRESA = :EMPRESA AND PE.CODIGO_EMPENHO IN "
                       "(SELECT C.CODIGO_EMPENHO FROM TORKA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE)"),
        {{"EMPRESA", t.empresa}, {"CHAVE", t.chave}});
    if (!minimoEmpenho.isNull() && minimoEmpenho.AsInteger() >= 0)
        minimo = minimoEmpenho.AsInteger();
    // The days are the title's own, whether or not its collection place has parameters, as
    // the cost-line check counts them.
    if (minimo <= 0 || !t.emissao.isValid() || !t.vencimento.isValid() || t.emissao.daysTo(t.vencimento) >= minimo)
        return std::nullopt;
    const Variant convertido = PrimeiroValor(
        QStringLiteral("SELECT 1 FROM TORKA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE"), {{"CHAVE", t.chave}});
    if (!convertido.isNull())
        return std::nullopt;
    if (VerificaLiberacaoVencimento(t.numero, RetornaUsuario().trimmed().toUpper(), t.empresa, t.fornecedor,
                                    DateTime::fromQDate(t.vencimento)) != 0)
        return std::nullopt;
    return minimo;
}

} // namespace torka::payables
