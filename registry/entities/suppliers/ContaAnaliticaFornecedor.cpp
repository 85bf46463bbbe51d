#include "registry/entities/suppliers/ContaAnaliticaFornecedor.h"

#include "core/U_Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/ContaAnaliticaAutomatica.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"

namespace torka::registry {

ContaAnaliticaFornecedor::ContaAnaliticaFornecedor(CadastroEntidade& entidade, CadastroFornecedor& fornecedor)
    : entidade_(entidade), fornecedor_(fornecedor)
{
}

bool ContaAnaliticaFornecedor::UsaContaAnaliticaAutomatica(const Variant& empresa) const
{
    return !TiposContaAnalitica(fornecedor_.qryFornecedor.DatabaseName(), empresa, kContaAnaliticaFornecedor).isEmpty();
}

bool ContaAnaliticaFornecedor::pergunta(const char* funcao, const Variant& empresa, const Variant& fornecedor) const
{
    db::Query q(fornecedor_.qryFornecedor.DatabaseName());
    q.SQL().SetText(QLatin1String(kProgramaFornecedor) +
                    QStringLiteral(" SELECT torka_fis.pkg_parametro_fornecedor.%1(:p_codigo_empresa, :p_codigo_fornecedor) "
                                   "FROM DUAL")
                        .arg(QLatin1String(funcao)));
    q.ParamByName(QStringLiteral("p_codigo_empresa")).SetValue(empresa);
    q.ParamByName(QStringLiteral("p_codigo_fornecedor")).SetValue(fornecedor);
    q.Open();
    return q.Fields(0).AsString() == u"S";
}

bool ContaAnaliticaFornecedor::ExisteContaContabilFornecedor(const Variant& empresa, const Variant& fornecedor) const
{
    return pergunta("existe_conta_contabil_fornec", empresa, fornecedor);
}

bool ContaAnaliticaFornecedor::ExisteContaVinculada(const Variant& empresa, const Variant& fornecedor) const
{
    return pergunta("Existe_Conta_Vinculada", empresa, fornecedor);
}

void ContaAnaliticaFornecedor::InsereContaAnalitica(const QString& contaSintetica, const Variant& empresa,
                                                    const Variant& fornecedor)
{
    try {
        entidade_.GaranteTransacao();
        db::Query insere(fornecedor_.qryFornecedor.DatabaseName());
        insere.SQL().SetText(QLatin1String(kProgramaFornecedor) +
                             QStringLiteral(" BEGIN torka_fis.pkg_parametro_fornecedor.insere_conta_analitica_fornec("
                                            ":codigo_empresa, :codigo_fornecedor, :codigo_conta_sintetica); END;"));
        insere.ParamByName(QStringLiteral("codigo_empresa")).SetValue(empresa);
        insere.ParamByName(QStringLiteral("codigo_fornecedor")).SetValue(fornecedor);
        insere.ParamByName(QStringLiteral("codigo_conta_sintetica")).SetAsFloat(TextoParaValor(contaSintetica, 0));
        db::EmUmaTransacao(entidade_.Base(), [&insere] { insere.ExecSQL(); });
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") + e.Message());
    }
}

bool ContaAnaliticaFornecedor::RecarregaContaFornecedor(const Variant& fornecedor)
{
    db::Query conta(fornecedor_.qryFornecedor.DatabaseName());
    conta.SQL().SetText(QLatin1String(kProgramaFornecedor) +
                        QStringLiteral(" SELECT F.CODIGO_CONTA_CONTABIL, A.CONTA, A.DESCRICAO FROM TORKA_MAT.FORNECEDOR F JOIN "
                                       "TORKA_FIS.CONTA_CONTABIL A ON A.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL "
                                       "WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR"));
    conta.ParamByName(QStringLiteral("FORNECEDOR")).SetValue(fornecedor);
    conta.Open();
    if (conta.IsEmpty())
        return false;
    db::Query& q = fornecedor_.qryFornecedor;
    if (!fornecedor_.Pendente())
        q.Edit();
    q.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).SetValue(conta.Fields(0).Value());
    q.FieldByName(QStringLiteral("CONTA")).SetValue(conta.Fields(1).Value());
    q.FieldByName(QStringLiteral("DESCRICAO_CONTA")).SetValue(conta.Fields(2).Value());
    return true;
}

} // namespace torka::registry
