#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItemObjetoCustoDetalhe.h"

#include "core/U_TORKA.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "purchasing/invoices/item_editor/BensItem.h"
#include "purchasing/invoices/item_editor/ObjetosCustoItem.h"
#include "purchasing/invoices/items/ContaEmpenho.h"
#include "ui_U_NotasEntradaDetalheItemObjetoCustoDetalhe.h"

namespace torka::purchasing::item_editor {

using payables::ExisteSql;
using payables::ValorSql;

namespace {

QString Sql(const char* texto) { return QString::fromUtf8(texto).replace(QLatin1String("{PERMITIDOS}"), items::ObjetosPermitidos()); }

} // namespace

TF_NotasEntradaDetalheItemObjetoCustoDetalhe::TF_NotasEntradaDetalheItemObjetoCustoDetalhe(
    QWidget* owner, ObjetosCustoItem& objetos, std::function<Variant(const char*)> campoNota)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_NotasEntradaDetalheItemObjetoCustoDetalhe>()), objetos_(objetos),
      campoNota_(std::move(campoNota))
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntradaDetalheItemObjetoCustoDetalhe"));
    SetCaption(QStringLiteral("Detalhes da Distribuição Financeira"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_ObjetoCusto"), &objetos_.DS_ObjetoCusto).Apply();
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    tela->DBEditValor->OnExit = [this](QObject*) { MostraTotais(); };
    tela->DBEditKm->OnExit = [this](QObject*) { MostraTotais(); };
    tela->DBEditObjetoCusto->OnExit = [this](QObject*) { ObjetoCustoExit(); };
    tela->DBEditEmpenho->OnExit = [this](QObject*) { EmpenhoExit(); };
    tela->DBEditBem->OnExit = [this](QObject*) { BemExit(); };
    tela->b_objeto_custo->OnClick = [this](QObject*) { BuscaObjetoCusto(); };
    tela->b_empenho->OnClick = [this](QObject*) { BuscaEmpenho(); };
    tela->b_bem->OnClick = [this](QObject*) { BuscaBem(); };
    // F3: the cost object's search while its button is enabled, the others' always.
    tela->DBEditObjetoCusto->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && tela->b_objeto_custo->isEnabled())
            BuscaObjetoCusto();
    };
    tela->DBEditEmpenho->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3)
            BuscaEmpenho();
    };
    tela->DBEditBem->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3)
            BuscaBem();
    };
    OnShow = [this](QObject* s) { FormShowObjeto(s); };
}

TF_NotasEntradaDetalheItemObjetoCustoDetalhe::~TF_NotasEntradaDetalheItemObjetoCustoDetalhe() = default;

db::Query& TF_NotasEntradaDetalheItemObjetoCustoDetalhe::Q() const { return objetos_.Q_ObjetoCusto; }

Variant TF_NotasEntradaDetalheItemObjetoCustoDetalhe::Empresa() const { return campoNota_("CODIGO_EMPRESA"); }

bool TF_NotasEntradaDetalheItemObjetoCustoDetalhe::MetodoC() const
{
    return RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString() == QLatin1String("METODO_C");
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::FormShowObjeto(QObject* sender)
{
    FirstTabField = tela->DBEditValor;
    FormShow(sender);
    MostraTotais();
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).AsInteger();
    if (Q().State() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil();
    tela->lblEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    tela->pnlBem->setVisible(InformaEquipamento(campoNota_("SEQUENCIAL_CATEGORIA_ENTRADA")));
    const bool combustivel = MaterialCombustivel(Q().FieldByName(QStringLiteral("CODIGO_MATERIAL")).Value(), Empresa());
    tela->gbFrotas->setVisible(combustivel);
    resize(width(), combustivel ? 358 : 358 - tela->gbFrotas->height());
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::MostraTotais()
{
    objetos_.AbreTotais();
    tela->lblValorDistribuido->setText(objetos_.Q_TotalRateio.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO")).DisplayText());
    tela->lblValorADistribuir->setText(objetos_.Q_TotalRateio.FieldByName(QStringLiteral("A_DISTRIBUIR")).DisplayText());
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::verifica_conta_contabil()
{
    const bool travado =
        items::AplicaRegraConta(Q(), items::LeFatosConta(Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value(), Empresa()));
    tela->DBEditObjetoCusto->SetReadOnly(travado);
    tela->b_objeto_custo->setEnabled(!travado);
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::Recusa(const QString& mensagem, QWidget* campo)
{
    ui::MessageDlg(mensagem, ui::MsgDlgType::Warning, ui::mbOK);
    if (campo->isVisible() && campo->isEnabled())
        campo->setFocus();
    Abort();
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::ObjetoCustoExit()
{
    const QString texto = tela->DBEditObjetoCusto->text().trimmed();
    if (texto.isEmpty())
        return;
    const Variant objeto = Q().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value();
    const Variant empenho = Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    const Variant empresa = Empresa();
    const payables::ParametrosSql p = {{"OBJETO", objeto}, {"EMPENHO", empenho}, {"EMPRESA", empresa}};
    const QString naoPermitido = QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!");
    if (!MetodoC()) {
        bool achou = false;
        if (plano_contas_unificado == 1) {
            const auto conta = items::LeContaDoEmpenho(empenho, empresa);
            const bool contaFolha = items::EmpenhoContaValida(empenho, empresa, false);
            achou = contaFolha && ExisteSql(Sql("SELECT 1 FROM TORKA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO "
                                                "AND NVL(O.ATIVO, 0) = 1 AND O.CODIGO_OBJETO_CUSTO IN {PERMITIDOS}"),
                                            p);
            // The fallback: permitted, and allowed by the account (or the account allows any).
            if (!achou && contaFolha && conta)
                achou = ExisteSql(Sql("SELECT 1 FROM DUAL WHERE :OBJETO IN {PERMITIDOS}"), p) &&
                        (conta->objetosPermitidos == 0 || items::ObjetoPermitidoNaConta(conta->codigoConta, objeto));
            if (!achou && conta && conta->objetosPermitidos > 1)
                Recusa(naoPermitido, tela->DBEditObjetoCusto);
        } else {
            const char* configurado = "SELECT 1 FROM TORKA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO "
                                      "AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :OBJETO "
                                      "AND EC.CODIGO_OBJETO_CUSTO IN {PERMITIDOS}";
            achou = ExisteSql(Sql(configurado), p);
            if (!achou)
                Recusa(naoPermitido, tela->DBEditObjetoCusto);
        }
    } else if (!ExisteSql(Sql("SELECT 1 FROM TORKA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :OBJETO "
                              "AND CODIGO_OBJETO_CUSTO IN {PERMITIDOS}"),
                          p)) {
        // The billing method relaxes the configuration, never the user's own cost objects.
        Recusa(naoPermitido, tela->DBEditObjetoCusto);
    }
    Q().FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("CODIGO_OBJETO_CUSTO"), {}, objeto));
    if (ValorSql(QStringLiteral("SELECT NVL(ATIVO, 0) FROM TORKA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :OBJETO"), p).AsInteger() != 1)
        Recusa(QStringLiteral("Objeto de Custo não esta Ativo!!"), tela->DBEditObjetoCusto);
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::EmpenhoExit()
{
    if (tela->DBEditEmpenho->text().trimmed().isEmpty())
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil();
    const Variant empenho = Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    const Variant empresa = Empresa();
    const payables::ParametrosSql p = {{"EMPENHO", empenho}, {"EMPRESA", empresa}};
    const QString naoPermitido = QStringLiteral("Empenho não cadastrado ou não permitido para o usuário!");
    if (!MetodoC()) {
        if (plano_contas_unificado == 1) {
            const auto conta = items::LeContaDoEmpenho(empenho, empresa);
            bool achou = false;
            if (conta && items::EmpenhoContaValida(empenho, empresa, false))
                achou = conta->objetosPermitidos == 0
                            ? ExisteSql(Sql("SELECT 1 FROM DUAL WHERE EXISTS {PERMITIDOS}"), p)
                            : ExisteSql(Sql("SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = :CONTA "
                                            "AND X.CODIGO_OBJETO_CUSTO IN {PERMITIDOS}"),
                                        {{"CONTA", conta->codigoConta}});
            if (!achou && conta && conta->objetosPermitidos > 1)
                Recusa(naoPermitido, tela->DBEditEmpenho);
        } else if (!ExisteSql(Sql("SELECT 1 FROM TORKA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO "
                                  "AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO IN {PERMITIDOS}"),
                              p)) {
            Recusa(naoPermitido, tela->DBEditEmpenho);
        }
    } else if (!ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO WHERE CODIGO_EMPENHO = :EMPENHO"), p)) {
        Recusa(naoPermitido, tela->DBEditEmpenho);
    }
    Q().FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), {},
                               empenho));
    db::Query e;
    e.SQL().SetText(QStringLiteral("SELECT NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM TORKA_GER.EMPENHO WHERE CODIGO_EMPENHO = :EMPENHO"));
    e.ParamByName(QStringLiteral("EMPENHO")).SetValue(empenho);
    e.Open();
    if (e.Eof())
        return;
    if (e.Fields(0).AsInteger() == 0)
        Recusa(QStringLiteral("Empenho Desativado!!"), tela->DBEditEmpenho);
    if (e.Fields(1).AsInteger() == 0)
        Recusa(QStringLiteral("Empenho não ativado para Financeiro!!"), tela->DBEditEmpenho);
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::BemExit()
{
    if (!tela->DBEditBem->isVisible() || !tela->DBEditBem->isEnabled())
        return;
    db::Field& codigo = Q().FieldByName(QStringLiteral("CODIGO_BEM"));
    if (codigo.IsNull() || codigo.AsString().trimmed().isEmpty())
        return;
    Variant idBem;
    if (codigo.AsFloat() != 0) {
        const auto bem = LeBem(codigo.Value(), Empresa());
        const auto erro = [this](const QString& texto) {
            ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK);
            tela->DBEditBem->setFocus();
            Abort();
        };
        if (!bem)
            erro(QStringLiteral("ATENÇÃO: O Bem não foi localizado !"));
        if (!bem->ativo)
            erro(QStringLiteral("ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!"));
        Q().FieldByName(QStringLiteral("DESCRICAO_BEM")).SetValue(bem->descricao);
        idBem = bem->idBem;
    }
    if (tela->DBEditObjetoCusto->isReadOnly())
        return;
    Q().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetValue(idBem.isNull() ? Variant(0) : ObjetoCustoDoBem(idBem));
    ObjetoCustoExit();
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::Escolhido(QWidget* campo, const char* coluna, const Variant& valor)
{
    if (valor.isNull())
        return;
    if (Q().State() != db::DataSetState::Edit && Q().State() != db::DataSetState::Insert)
        Q().Edit();
    Q().FieldByName(QLatin1String(coluna)).SetValue(valor);
    auto* edit = static_cast<ui::DBEdit*>(campo);
    if (edit->OnExit)
        edit->OnExit(edit);
}

namespace {

// The older search dialog over a statement with :WORDSEARCH, giving the chosen row's second column.
Variant Pesquisa(QWidget* dono, const QString& sql, std::initializer_list<std::pair<const char*, Variant>> valores)
{
    forms::TF_PesquisaGlobal dialogo(dono);
    dialogo.Query.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores)
        if (sql.contains(QLatin1Char(':') + QLatin1String(nome)))
            dialogo.Query.ParamByName(QLatin1String(nome)).SetValue(valor);
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    return dialogo.Open();
}

QString PorDescricao(const QString& sql)
{
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") WHERE UPPER(\"Descrição\") LIKE :WORDSEARCH");
}

} // namespace

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::BuscaObjetoCusto()
{
    tela->DBEditObjetoCusto->setFocus();
    const bool unificado = plano_contas_unificado == 1;
    Variant conta;
    bool restrito = false;
    if (unificado) {
        verifica_conta_contabil();
        if (!tela->b_objeto_custo->isEnabled())
            return;
        const auto fatos = items::LeFatosConta(Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value(), Empresa());
        restrito = fatos.possuiObjetoCusto > 1;
        conta = fatos.codigoContaContabil;
    }
    Escolhido(tela->DBEditObjetoCusto, "CODIGO_OBJETO_CUSTO",
              Pesquisa(this, PorDescricao(items::SqlBuscaObjetoCusto(unificado, restrito)),
                       {{"EMPRESA", Empresa()}, {"EMPENHO", Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value()}, {"CONTA", conta}}));
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::BuscaEmpenho()
{
    tela->DBEditEmpenho->setFocus();
    Escolhido(tela->DBEditEmpenho, "CODIGO_EMPENHO",
              Pesquisa(this, PorDescricao(items::SqlBuscaEmpenho(plano_contas_unificado == 1)), {{"EMPRESA", Empresa()}}));
}

void TF_NotasEntradaDetalheItemObjetoCustoDetalhe::BuscaBem()
{
    if (!tela->DBEditBem->isVisible())
        return;
    tela->DBEditBem->setFocus();
    Escolhido(tela->DBEditBem, "CODIGO_BEM", Pesquisa(this, SqlBuscaBem(), {{"EMPRESA", Empresa()}}));
}

} // namespace torka::purchasing::item_editor

#include "moc_U_NotasEntradaDetalheItemObjetoCustoDetalhe.cpp"
