#include "registry/entities/clients/details/PdvCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/TabelasFilhas.h"

namespace torka::registry {

using namespace campos;

namespace {

// The point-of-sale rows of the client's export entries of the client table.
const char* const kPontosDoCliente =
    "FROM TORKA_PDV.TABELA_EXPORTAR_PONTO_VENDA P WHERE P.ID_TABELA_EXPORTAR IN (SELECT X.ID_TABELA_EXPORTAR FROM "
    "TORKA_PDV.TABELA_EXPORTAR X JOIN TORKA_PDV.TABELA_BASE B ON B.ID_TABELA_BASE = X.ID_TABELA_BASE WHERE "
    "B.TABLE_OWNER_VALDERON = 'TORKA_FIN' AND B.TABLE_NAME_VALDERON = 'CLIENTE' AND X.CHAVE = :CHAVE)";

QString Chave(const CadastroCliente& cliente)
{
    return cliente.qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString();
}

} // namespace

bool PermiteDesabilitarECF(CadastroCliente& cliente)
{
    if (cliente.qryCliente.FieldByName(QStringLiteral("EXPORTAR_MODULO_PDV")).AsInteger() != 1)
        return true;
    const QString base = cliente.qryCliente.DatabaseName();
    db::Query integrado(base);
    integrado.SQL().SetText(QStringLiteral("SELECT COUNT(*) ") + QLatin1String(kPontosDoCliente) +
                            QStringLiteral(" AND P.SITUACAO_INTEGRACAO = 'I' AND P.DATA_CANCELAMENTO IS NULL"));
    integrado.ParamByName(QStringLiteral("CHAVE")).SetAsString(Chave(cliente));
    integrado.Open();
    if (integrado.Fields(0).AsInteger() > 0) {
        MostraRecusa(Aviso(QStringLiteral("Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!"),
                           QStringLiteral("EXPORTAR_MODULO_PDV")));
        return false;
    }
    integrado.Close();
    cliente.entidade.GaranteTransacao();
    db::Query cancela(base);
    cancela.SQL().SetText(QStringLiteral("UPDATE TORKA_PDV.TABELA_EXPORTAR_PONTO_VENDA SET DATA_CANCELAMENTO = SYSDATE, "
                                         "USUARIO_CANCELAMENTO = USER WHERE ID_TABELA_EXPORTAR_PONTO_VENDA IN (SELECT "
                                         "P.ID_TABELA_EXPORTAR_PONTO_VENDA ") +
                          QLatin1String(kPontosDoCliente) +
                          QStringLiteral(" AND P.DATA_CANCELAMENTO IS NULL AND P.USUARIO_CANCELAMENTO IS NULL)"));
    cancela.ParamByName(QStringLiteral("CHAVE")).SetAsString(Chave(cliente));
    db::EmUmaTransacao(cliente.entidade.Base(), [&cancela] { cancela.ExecSQL(); });
    return true;
}

bool HabilitaDesabilitaECF(CadastroCliente& cliente, bool habilitar)
{
    if (!habilitar && cliente.qryCliente.State() == db::DataSetState::Edit)
        cliente.qryCliente.FieldByName(QStringLiteral("DESCONTO_VENDA_ECF")).SetAsFloat(0);
    return habilitar;
}

bool AceitaTeclaDiasPermitidos(QChar tecla)
{
    return tecla.isDigit() || tecla == u',' || tecla == QChar(8) || tecla == QChar(13);
}

CnaesCliente::CnaesCliente(CadastroCliente& c) : cliente(c), lista(c.entidade, tabelas::Cnaes) {}

QString CnaesCliente::Pesquisa() const
{
    return QStringLiteral("SELECT N.CODIGO_CNAE \"Código\", SUBSTR(N.DESCRICAO, 1, 250) \"Descrição\", DECODE(N.REVENDA, 1, "
                          "'Sim', 'Não') \"Revenda\" FROM TORKA_VEN.CNAE N WHERE NOT EXISTS (SELECT 1 FROM "
                          "TORKA_VEN.CNAE_CLIENTE C WHERE C.ID_CNAE = N.ID_CNAE AND C.CODIGO_CLIENTE = %1) ORDER BY N.ID_CNAE")
        .arg(static_cast<qint64>(lista.Pai()));
}

void CnaesCliente::Adiciona(const QString& codigoCnae)
{
    const Variant id = RetornaCampo(QStringLiteral("TORKA_VEN.CNAE"), QStringLiteral("ID_CNAE"), QStringLiteral("CODIGO_CNAE"),
                                    {}, Variant(codigoCnae));
    if (id.isNull())
        RecusaEAborta(Erro(QStringLiteral("Código CNAE não encontrado! Por favor, verifique.")));
    lista.Novo();
    lista.q.FieldByName(QStringLiteral("ID_CNAE")).SetValue(id);
    lista.GravaOuDescarta();
    lista.Abre(lista.Pai());
    AtualizaConsumidorFinal();
}

void CnaesCliente::Exclui()
{
    if (!lista.ExcluiPerguntando(QStringLiteral("Deseja excluir o registro?")))
        return;
    lista.Abre(lista.Pai());
    AtualizaConsumidorFinal();
}

void CnaesCliente::AtualizaConsumidorFinal()
{
    if (RetornaConfiguracao(QStringLiteral("ATUALIZA_CONSUMIDOR_FINAL")).AsInteger() != 1)
        return;
    const QString base = cliente.qryCliente.DatabaseName();
    db::Query codigos(base);
    codigos.SQL().SetText(QStringLiteral("SELECT COUNT(*), NVL(MAX(NVL(N.REVENDA, 0)), 0) FROM TORKA_VEN.CNAE_CLIENTE C JOIN "
                                         "TORKA_VEN.CNAE N ON N.ID_CNAE = C.ID_CNAE WHERE C.CODIGO_CLIENTE = :CLIENTE"));
    codigos.ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(lista.Pai());
    codigos.Open();
    const int consumidor = codigos.Fields(0).AsInteger() > 0 && codigos.Fields(1).AsInteger() != 1 ? 1 : 0;
    codigos.Close();
    cliente.entidade.GaranteTransacao();
    db::Query grava(base);
    grava.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET CONSUMIDOR_FINAL = :CONSUMIDOR WHERE CODIGO_CLIENTE = "
                                       ":CLIENTE"));
    grava.ParamByName(QStringLiteral("CONSUMIDOR")).SetAsInteger(consumidor);
    grava.ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(lista.Pai());
    db::EmUmaTransacao(cliente.entidade.Base(), [&grava] { grava.ExecSQL(); });
    db::Query& linha = cliente.qryCliente;
    if (linha.IsEmpty())
        return;
    if (!cliente.EmEdicao())
        linha.Edit();
    linha.FieldByName(QStringLiteral("CONSUMIDOR_FINAL")).SetAsInteger(consumidor);
}

} // namespace torka::registry
