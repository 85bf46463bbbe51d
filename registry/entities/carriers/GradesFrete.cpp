// The carrier's freight grids cell by cell: the purchase split's species by their codes and the
// sale freight's company and methods by their names, as the grids' searches and column exits
// fill them (FilhosTransportadora.h).
#include "registry/entities/carriers/ApoioTransportadora.h"
#include "registry/entities/carriers/FilhosTransportadora.h"

namespace torka::registry {

using namespace transportadoras;

namespace {

void EmEdicao(db::Query& q)
{
    if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert)
        return;
    if (q.IsEmpty())
        q.Append();
    else
        q.Edit();
}

bool Editando(const db::Query& q) { return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert; }

// The sale freight's code columns: the code, its name and the name's statement (by :C).
struct ColunaFreteVenda {
    int coluna;
    const char* codigo;
    const char* nome;
    const char* descricao;
    const char* pesquisa;
    const char* dica;
};
constexpr ColunaFreteVenda kColunasFreteVenda[] = {
    {0, "CODIGO_EMPRESA", "NOME_EMPRESA", "SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C",
     "SELECT /*PRG # 6003*/ CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Nome\" FROM TORKA_FIS.EMPRESA",
     "F3 - Pesquisa Empresa "},
    {2, "ID_CALCULO_FRETE", "DESCRICAO_CALCULO_FRETE", "SELECT DESCRICAO FROM TORKA_VEN.CALCULO_FRETE WHERE ID_CALCULO_FRETE = :C",
     "SELECT /*PRG # 6003*/ ID_CALCULO_FRETE \"Código\", DESCRICAO \"Descrição\" FROM TORKA_VEN.CALCULO_FRETE",
     "F3 - Pesquisa Método Cálculo "},
    {4, "ID_CALCULO_TRANSBORDO", "DESCRICAO_CALCULO_TRANSBORDO",
     "SELECT DESCRICAO FROM TORKA_VEN.CALCULO_FRETE WHERE ID_CALCULO_FRETE = :C",
     "SELECT /*PRG # 6003*/ ID_CALCULO_FRETE \"Código\", DESCRICAO \"Descrição\" FROM TORKA_VEN.CALCULO_FRETE",
     "F3 - Pesquisa Método Cálculo "},
};

const ColunaFreteVenda* ColunaDeFreteVenda(int coluna)
{
    for (const ColunaFreteVenda& c : kColunasFreteVenda)
        if (c.coluna == coluna)
            return &c;
    return nullptr;
}

// The split's species columns: the grid's column, the species id and its code.
const char* EspecieDaColuna(int coluna) { return coluna == 2 ? "ESPECIE1" : coluna == 4 ? "ESPECIE2" : nullptr; }
const char* CodigoDaColuna(int coluna) { return coluna == 2 ? "CODIGO_ESPECIE1" : coluna == 4 ? "CODIGO_ESPECIE2" : nullptr; }

} // namespace

void FilhosTransportadora::EditaRateio() { EmEdicao(Q_Rateio_Frete_Compra); }

void FilhosTransportadora::EscolheEspecieRateio(int coluna, const Variant& especie)
{
    const char* campo = EspecieDaColuna(coluna);
    if (!campo || especie.isNull())
        return;
    EmEdicao(Q_Rateio_Frete_Compra);
    Q_Rateio_Frete_Compra.FieldByName(QLatin1String(campo)).SetValue(especie);
}

int FilhosTransportadora::SaiColunaRateio(int coluna)
{
    db::Query& q = Q_Rateio_Frete_Compra;
    if (!Editando(q) || !EspecieDaColuna(coluna))
        return -1;
    const Variant especie = q.FieldByName(QLatin1String(EspecieDaColuna(coluna))).Value();
    if (!especie.isNull())
        q.FieldByName(QLatin1String(CodigoDaColuna(coluna)))
            .SetValue(Primeiro(QStringLiteral("SELECT CODIGO_ESPECIE FROM TORKA_FIN.ESPECIE_TITULO WHERE "
                                              "SEQUENCIAL_ESPECIE_TITULO = :ID"),
                               {{"ID", especie}}));
    if (coluna == 2)
        return especie.isNull() ? -1 : 3;
    Grava(q);
    return -1;
}

void FilhosTransportadora::EditaFreteVenda() { EmEdicao(Q_Transportadora_Frete_Venda); }

void FilhosTransportadora::EscolheFreteVenda(int coluna, const Variant& codigo)
{
    const ColunaFreteVenda* c = ColunaDeFreteVenda(coluna);
    if (!c || codigo.isNull())
        return;
    EmEdicao(Q_Transportadora_Frete_Venda);
    Q_Transportadora_Frete_Venda.FieldByName(QLatin1String(c->codigo)).SetValue(codigo);
    SaiColunaFreteVenda(coluna);
}

void FilhosTransportadora::SaiColunaFreteVenda(int coluna)
{
    db::Query& q = Q_Transportadora_Frete_Venda;
    EmEdicao(q);
    const ColunaFreteVenda* c = ColunaDeFreteVenda(coluna);
    if (!c)
        return;
    const Variant codigo = q.FieldByName(QLatin1String(c->codigo)).Value();
    if (!VazioOuZero(codigo))
        q.FieldByName(QLatin1String(c->nome)).SetValue(Primeiro(QLatin1String(c->descricao), {{"C", codigo}}));
}

QString FilhosTransportadora::DicaFreteVenda(int coluna)
{
    const ColunaFreteVenda* c = ColunaDeFreteVenda(coluna);
    return c ? QString::fromUtf8(c->dica) : QStringLiteral(" ");
}

QString FilhosTransportadora::PesquisaFreteVenda(int coluna)
{
    const ColunaFreteVenda* c = ColunaDeFreteVenda(coluna);
    return c ? QString::fromUtf8(c->pesquisa) : QString();
}

QString FilhosTransportadora::PesquisaEspecies()
{
    return QStringLiteral(" SELECT /*PRG # 6003*/ SEQUENCIAL_ESPECIE_TITULO \"Código\", CODIGO_ESPECIE \"Sigla\", "
                          "DESCRICAO_ESPECIE_TITULO \"Descrição\" FROM TORKA_FIN.ESPECIE_TITULO");
}

} // namespace torka::registry
