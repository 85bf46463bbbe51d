#include "finance/treasury/ClassificacaoMovimento.h"

#include "platform/db/Query.h"

#include <initializer_list>
#include <utility>

namespace torka::treasury {

namespace {

// One statement with named parameters on the library's connection; its first row.
class Linha {
public:
    Linha(const char* sql, std::initializer_list<std::pair<const char*, Variant>> params)
    {
        q_.SQL().SetText(QString::fromUtf8(sql));
        for (const auto& [nome, valor] : params)
            q_.ParamByName(QString::fromUtf8(nome)).SetValue(valor);
        q_.Open();
    }
    bool Vazia() const { return q_.IsEmpty(); }
    Variant operator[](const char* campo) const
    {
        return q_.IsEmpty() ? Variant() : q_.FieldByName(QString::fromUtf8(campo)).Value();
    }

private:
    db::Query q_{QStringLiteral("Data_Base")};
};

bool vazio(const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); }
int inteiro(const Variant& v) { return vazio(v) ? 0 : static_cast<int>(v.AsFloat()); }

RecusaMovimento aviso(const QString& texto, RecusaMovimento::Campo foco)
{
    return {texto, RecusaMovimento::Tipo::Aviso, foco};
}
RecusaMovimento erro(const QString& texto, RecusaMovimento::Campo foco)
{
    return {texto, RecusaMovimento::Tipo::Erro, foco};
}

const QString kObjetoInativo = QStringLiteral("Objeto de Custo não esta Ativo !");

// Whether the cost object is allowed for the ledger account, and whether it is active.
struct ObjetoNaConta {
    bool Permitido = false;
    bool Ativo = false;
};
ObjetoNaConta objetoNaConta(const Variant& conta, const Variant& objeto)
{
    Linha l("SELECT O.ATIVO FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C "
            "JOIN TORKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO "
            "WHERE C.CODIGO_CONTA_CONTABIL = :CONTA AND C.CODIGO_OBJETO_CUSTO = :OBJETO",
            {{"CONTA", conta}, {"OBJETO", objeto}});
    return {!l.Vazia(), inteiro(l["ATIVO"]) == 1};
}

} // namespace

HistoricoMovimento LeHistoricoMovimento(const Variant& codigo)
{
    HistoricoMovimento h;
    if (vazio(codigo))
        return h;
    Linha l("SELECT DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
            "PERMITE_ALTERAR_ESPECIE, PERMITE_ALTERAR_EMPENHO, PERMITE_ALTERAR_OBJETO_CUSTO, TRANSFERENCIA, "
            "OBJETO_CUSTO_OBRIGATORIO FROM TORKA_FIN.HISTORICO_BANCARIO WHERE CODIGO_HISTORICO_BANCARIO = :CODIGO",
            {{"CODIGO", codigo}});
    if (l.Vazia())
        return h;
    h.Existe = true;
    h.Descricao = l["DESCRICAO"].AsString();
    h.Especie = l["CODIGO_ESPECIE_MOVIMENTO"];
    h.Empenho = l["CODIGO_EMPENHO"];
    h.ObjetoCusto = l["CODIGO_OBJETO_CUSTO"];
    h.AlteraEspecie = inteiro(l["PERMITE_ALTERAR_ESPECIE"]) != 0;
    h.AlteraEmpenho = inteiro(l["PERMITE_ALTERAR_EMPENHO"]) != 0;
    h.AlteraObjetoCusto = inteiro(l["PERMITE_ALTERAR_OBJETO_CUSTO"]) != 0;
    h.Transferencia = inteiro(l["TRANSFERENCIA"]) != 0;
    h.ObjetoCustoObrigatorio = inteiro(l["OBJETO_CUSTO_OBRIGATORIO"]) == 1;
    return h;
}

ContaContabilMovimento LeContaContabilMovimento(const Variant& empenho, const Variant& empresa)
{
    ContaContabilMovimento c;
    if (vazio(empenho))
        return c;
    Linha l("SELECT C.CODIGO_CONTA_CONTABIL, C.CONTA, C.POSSUI_CENTRO_CUSTO, "
            "(SELECT COUNT(*) FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
            "  WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO, "
            "(SELECT MIN(O.CODIGO_OBJETO_CUSTO) FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
            "  WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) OBJETO_UNICO "
            "FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :EMPENHO "
            "AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
            "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
            "ORDER BY C.CODIGO_CONTA_CONTABIL",
            {{"EMPENHO", empenho}, {"EMPRESA", empresa}});
    if (l.Vazia())
        return c;
    c.Existe = true;
    c.CodigoContaContabil = l["CODIGO_CONTA_CONTABIL"];
    c.Conta = l["CONTA"];
    c.PossuiCentroCusto = inteiro(l["POSSUI_CENTRO_CUSTO"]);
    c.ObjetosPermitidos = inteiro(l["POSSUI_OBJETO_CUSTO"]);
    if (c.ObjetosPermitidos == 1) {
        c.ObjetoUnico = l["OBJETO_UNICO"];
        Linha d("SELECT DESCRICAO FROM TORKA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :OBJETO",
                {{"OBJETO", c.ObjetoUnico}});
        c.DescricaoObjetoUnico = d["DESCRICAO"].AsString();
    }
    return c;
}

RegraObjetoCusto RegraContaContabil(const ContaContabilMovimento& conta)
{
    if (conta.PossuiCentroCusto == 1 && conta.ObjetosPermitidos == 1)
        return RegraObjetoCusto::PreencheETrava;
    if (conta.PossuiCentroCusto != 0)
        return RegraObjetoCusto::Abre;
    return RegraObjetoCusto::LimpaETrava;
}

Conferencia ConfereEmpenho(const Variant& empenho)
{
    if (vazio(empenho))
        return std::nullopt;
    Linha l("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM TORKA_GER.EMPENHO WHERE CODIGO_EMPENHO = :EMPENHO",
            {{"EMPENHO", empenho}});
    if (l.Vazia())
        return std::nullopt;
    if (inteiro(l["ATIVO"]) == 0)
        return aviso(QStringLiteral("Empenho Desativado!!"), RecusaMovimento::Campo::Empenho);
    if (inteiro(l["TIPO_EMPENHO_FINANCEIRO"]) == 0)
        return aviso(QStringLiteral("Empenho não ativado para Financeiro!!"), RecusaMovimento::Campo::Empenho);
    return std::nullopt;
}

Conferencia ConfereObjetoCusto(const Variant& empenho, const Variant& objetoCusto, const Variant& empresa,
                               bool planoUnificado, bool naGravacao)
{
    if (vazio(empenho) || vazio(objetoCusto))
        return std::nullopt;
    const auto foco = RecusaMovimento::Campo::ObjetoCusto;
    if (!planoUnificado) {
        Linha l("SELECT O.ATIVO FROM TORKA_GER.EMPENHO_CONTA EC "
                "JOIN TORKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO "
                "WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_OBJETO_CUSTO = :OBJETO",
                {{"EMPENHO", empenho}, {"OBJETO", objetoCusto}});
        if (l.Vazia())
            return aviso(QStringLiteral("Objeto de Custo não cadastrado ou não pertence ao empenho informado !"), foco);
        if (inteiro(l["ATIVO"]) != 1)
            return aviso(kObjetoInativo, foco);
        return std::nullopt;
    }
    const ContaContabilMovimento conta = LeContaContabilMovimento(empenho, empresa);
    if (conta.ObjetosPermitidos <= 1)
        return std::nullopt;
    const ObjetoNaConta o = objetoNaConta(conta.CodigoContaContabil, objetoCusto);
    if (!o.Permitido)
        return aviso(naGravacao ? QStringLiteral("Objeto de Custo não cadastrado ou não pertence à Conta Contábil informada !")
                                : QStringLiteral("Objeto de Custo não cadastrado ou não pertence ao empenho informado !"),
                     foco);
    if (!o.Ativo)
        return aviso(kObjetoInativo, foco);
    return std::nullopt;
}

Conferencia ConfereGravacaoMovimento(MovimentoClassificado& m, const Variant& empresa, bool planoUnificado)
{
    using Campo = RecusaMovimento::Campo;
    const HistoricoMovimento historico = LeHistoricoMovimento(m.Historico);
    if (historico.ObjetoCustoObrigatorio && vazio(m.ObjetoCusto))
        return aviso(QStringLiteral("É obrigatório informar um Objeto de Custo!"), Campo::ObjetoCusto);

    const bool temEmpenho = !vazio(m.Empenho);
    const Linha empenho("SELECT PERMITE_MOVIMENTO_BANCARIO FROM TORKA_GER.EMPENHO "
                        "WHERE CODIGO_EMPENHO = :EMPENHO",
                        {{"EMPENHO", temEmpenho ? m.Empenho : Variant()}});
    if (temEmpenho && !empenho.Vazia()) {
        if (inteiro(empenho["PERMITE_MOVIMENTO_BANCARIO"]) == 0)
            return erro(planoUnificado
                            ? QStringLiteral("Esta conta contábil não está permitida para lançamentos no movimento bancário! "
                                             "Verifique no cadastro de Plano de Contas, na aba \"Financeiro\".")
                            : QStringLiteral("Este empenho não está permitido para lançamentos no movimento bancário! "
                                             "Verifique no cadastro de Empenho."),
                        Campo::Empenho);
    } else if (planoUnificado && m.Origem == QLatin1String("B") && !m.Transferencia) {
        return erro(QStringLiteral("ATENÇÃO: É necessário informar a conta contábil !"), Campo::Empenho);
    }

    if (Conferencia r = ConfereObjetoCusto(m.Empenho, m.ObjetoCusto, empresa, planoUnificado, true))
        return r;
    if (!planoUnificado)
        return std::nullopt;

    const ContaContabilMovimento conta = LeContaContabilMovimento(m.Empenho, empresa);
    switch (RegraContaContabil(conta)) {
    case RegraObjetoCusto::PreencheETrava: m.ObjetoCusto = conta.ObjetoUnico; break;
    case RegraObjetoCusto::LimpaETrava: m.ObjetoCusto = Variant(); break;
    case RegraObjetoCusto::Abre: break;
    }
    if (conta.ObjetosPermitidos >= 1) {
        const ObjetoNaConta o = objetoNaConta(conta.CodigoContaContabil, m.ObjetoCusto);
        if (vazio(m.ObjetoCusto) || !o.Permitido || !o.Ativo)
            return erro(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                        Campo::ObjetoCusto);
    }
    if (conta.PossuiCentroCusto == 0)
        m.ObjetoCusto = Variant();
    if (temEmpenho) {
        const Linha valida("SELECT 1 FROM TORKA_GER.EMPENHO E "
                           "JOIN TORKA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO "
                           "WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
                           "AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN "
                           "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                           "AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
                           {{"EMPENHO", m.Empenho}, {"EMPRESA", empresa}});
        if (valida.Vazia())
            return erro(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                       "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                        Campo::Empenho);
    }
    return std::nullopt;
}

} // namespace torka::treasury
