// TF_NotasEntradaDetalhe: the header's look-ups (each search button focuses its edit; F3 in the
// edit clicks the button while it is enabled; a chosen value is written and the edit's exit runs)
// and the exits of the party, company, currency, rural property, commitment, cost object,
// carrier, transport modality and freight cities (the cattle purchase order has a search and no
// exit), with the account rule of the header's commitment under the unified chart.
#include "purchasing/invoices/U_NotasEntradaDetalhe.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/NotaEntradaDataset.h"
#include "purchasing/invoices/items/ContaEmpenho.h"
#include "ui_U_NotasEntradaDetalhe.h"

namespace torka::purchasing {

using payables::ValorSql;

namespace {

bool EmEdicaoOuInsercao(const db::Dataset& q) { return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert; }

// The column takes the value when the row has it.
void PoeSeExiste(db::Dataset& q, const char* campo, const Variant& valor)
{
    if (db::Field* f = q.FindField(QLatin1String(campo)); f && (f->IsNull() != valor.isNull() || f->AsString() != valor.AsString()))
        f->SetValue(valor);
}

forms::PedidoPesquisa CidadesFrete()
{
    return forms::PedidoPesquisa{.SQL = QStringLiteral("SELECT /*PRG# 6774*/ ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\" "
                                                       "FROM TORKA_FIN.CIDADE"),
                                 .ResultField = 1,
                                 .DefaultField = 2};
}

} // namespace

void TF_NotasEntradaDetalhe::LigaBuscasCabecalho()
{
    auto* t = tela.get();
    struct Busca {
        ui::Edit* edit;
        ui::SpeedButton* botao;
        const char* coluna;
        std::function<forms::PedidoPesquisa()> pedido;
    };
    const Busca buscas[] = {
        {t->DBEdit1, t->b_fornecedor, nullptr,
         [this] {
             const bool cliente = tela->DBEdit1->DataField() == QLatin1String("CGC_CLIENTE");
             return forms::PedidoPesquisa{
                 .SQL = cliente ? QStringLiteral("SELECT /*PRG# 6774*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\", "
                                                 "CGC \"CGC\", CAST(NULL AS VARCHAR2(100)) \"Fantasia\" FROM TORKA_FIN.CLIENTE")
                                : QStringLiteral("SELECT /*PRG# 6774*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_FORNECEDOR \"Código\", "
                                                 "CGC \"CGC\", NOME_FANTASIA \"Fantasia\" FROM TORKA_MAT.FORNECEDOR"),
                 .ResultField = 3};
         }},
        {t->DBEdit5, t->b_empresa, "CODIGO_EMPRESA",
         [] {
             return forms::PedidoPesquisa{.SQL = QStringLiteral("SELECT /*PRG# 6774*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL "
                                                                "\"Razão Social\" FROM TORKA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN "
                                                                "(SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS)"),
                                          .ResultField = 1,
                                          .DefaultField = 2};
         }},
        {t->DBEdit28, t->b_categoria, "SEQUENCIAL_CATEGORIA_ENTRADA",
         [] {
             return forms::PedidoPesquisa{
                 .SQL = QStringLiteral("SELECT /*PRG# 6774*/ C.DESCRICAO \"Descrição\", C.ID_CATEGORIA \"Código\" FROM "
                                       "TORKA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE NVL(C.ATIVA, 1) = 1 AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) "
                                       "= 0 OR EXISTS (SELECT 1 FROM TORKA_MAT.CATEGORIA_ENTRADA_USUARIO CU WHERE CU.ID_CATEGORIA = "
                                       "C.ID_CATEGORIA AND CU.USUARIO = USER))"),
                 .ResultField = 2};
         }},
        {t->DBEdit_Moeda, t->SpeedButton8, "CODIGO_INDICE",
         [] {
             return forms::PedidoPesquisa{
                 .SQL = QStringLiteral("SELECT /*PRG# 6774*/ DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM TORKA_FIN.INDICE"),
                 .ResultField = 2};
         }},
        {t->DBEdit_Modelo, t->B_ModeloDocumento, "CODIGO_MODELO_DOCUMENTO",
         [] {
             return forms::PedidoPesquisa{.SQL = QStringLiteral("SELECT /*PRG# 6774*/ CODIGO \"Código\", DESCRICAO \"Descrição\" FROM "
                                                                "TORKA_FIS.MODELO_DOCUMENTO_EFD"),
                                          .ResultField = 1,
                                          .DefaultField = 2};
         }},
        {t->DBEdit_Empenho, t->b_empenho, "CODIGO_EMPENHO",
         [this] {
             QString sql = QStringLiteral("SELECT /*PRG# 6774*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM TORKA_GER.EMPENHO E "
                                          "WHERE NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1");
             if (plano_contas_unificado == 1)
                 sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO AND "
                                       "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND ") +
                        items::EscopoContas() + QStringLiteral(")");
             return forms::PedidoPesquisa{.SQL = sql, .ResultField = 2};
         }},
        {t->DBEdit_ObjetoCusto, t->b_objeto_custo, "CODIGO_OBJETO_CUSTO",
         [this] {
             QString sql = QStringLiteral("SELECT /*PRG# 6774*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM "
                                          "TORKA_GER.OBJETO_CUSTO O WHERE NVL(O.ATIVO, 0) = 1");
             if (plano_contas_unificado == 1) {
                 verifica_conta_contabil();
                 const auto fatos = items::LeFatosConta(Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value(),
                                                        Q().FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
                 // The account's key is the register's own number.
                 if (fatos.possuiObjetoCusto > 1)
                     sql += QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM "
                                           "TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = ") +
                            QString::number(fatos.codigoContaContabil.AsFloat(), 'f', 0) + QStringLiteral(")");
             }
             return forms::PedidoPesquisa{.SQL = sql, .ResultField = 2};
         }},
        {t->DBEdit_Transportadora, t->b_transportadora, "SEQUENCIAL_TRANSPORTADORA",
         [] {
             return forms::PedidoPesquisa{.SQL = QStringLiteral("SELECT /*PRG# 6774*/ SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL "
                                                                "\"Razão Social\" FROM TORKA_VEN.TRANSPORTADORA"),
                                          .ResultField = 1,
                                          .DefaultField = 2};
         }},
        {t->edtModalidadeTransporte, t->b_modalidade_transporte, "CODIGO_MODALIDADE_TRANSPORTE",
         [] {
             return forms::PedidoPesquisa{.SQL = QStringLiteral("SELECT /*PRG# 6774*/ CODIGO_MODALIDADE_TRANSPORTE \"Código\", "
                                                                "DESCRICAO_MODALIDADE_TRANSP \"Descrição\" FROM TORKA_MAT.MODALIDADE_TRANSPORTE"),
                                          .ResultField = 1,
                                          .DefaultField = 2};
         }},
        {t->DBEdit32, t->SpeedButton5, "ID_PROPRIEDADE_RURAL",
         [this] {
             // The properties of the invoice's supplier entity.
             return forms::PedidoPesquisa{
                 .SQL = QStringLiteral("SELECT /*PRG# 6774*/ ID_PROPRIEDADE_RURAL \"Propriedade Rural\", DESCRICAO \"Descrição\", "
                                       "CEP \"Cep\", ENDERECO || ', ' || NUMERO \"Endereço\", TELEFONE \"Telefone\" FROM "
                                       "TORKA_PEC.PROPRIEDADE_RURAL WHERE ID_ENTIDADE = :ID_ENTIDADE"),
                 .ResultField = 1,
                 .DefaultField = 2,
                 .Valores = {{QStringLiteral("ID_ENTIDADE"), Q().FieldByName(QStringLiteral("ID_ENTIDADE")).Value()}}};
         }},
        {t->edtOrdemCompra, t->b_ordem_compra, "ID_ORDEM_COMPRA_GADO",
         [this] {
             // The orders not cancelled, of the supplier's own entity when the invoice names one.
             return forms::PedidoPesquisa{
                 .SQL = QStringLiteral("SELECT /*PRG# 6774*/ O.ID_ORDEM_COMPRA_GADO \"Ordem Compra\", E.NOME \"Pecuarista\" FROM "
                                       "TORKA_PEC.ORDEM_COMPRA_GADO O LEFT JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
                                       "O.ID_ENTIDADE_PROPRIETARIO WHERE NVL(O.SITUACAO, ' ') <> 'CA' AND (:FORNECEDOR = 0 OR "
                                       "E.CODIGO_ENTIDADE = :FORNECEDOR)"),
                 .ResultField = 1,
                 .DefaultField = 2,
                 .Valores = {{QStringLiteral("FORNECEDOR"), Q().FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat()}}};
         }},
        {t->DBEdit_OrigemFrete, t->b_origem_frete, "ORIGEM_FRETE", CidadesFrete},
        {t->DBEdit_DestinoFrete, t->b_destino_frete, "DESTINO_FRETE", CidadesFrete},
    };
    for (const Busca& b : buscas) {
        b.botao->OnClick = [this, b](QObject*) {
            if (visualizacao || !EmEdicaoOuInsercao(Q()) || !b.botao->isEnabled())
                return;
            b.edit->setFocus();
            forms::PedidoPesquisa pedido = b.pedido();
            pedido.DefaultOperator = 1;
            pedido.Style = forms::pgWordSearch;
            forms::TF_PesquisaGlobal5 dialogo(this);
            const Variant escolhido = dialogo.Open(pedido);
            if (escolhido.isNull())
                return;
            const QString coluna = b.coluna ? QLatin1String(b.coluna) : b.edit->DataField();
            Q().FieldByName(coluna).SetValue(escolhido);
            if (b.edit->OnExit)
                b.edit->OnExit(b.edit);
        };
        ui::SpeedButton* botao = b.botao;
        b.edit->OnKeyDown = [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled())
                botao->Click();
        };
    }
    t->DBEdit1->OnExit = [this](QObject*) { ParteExit(); };
    t->DBEdit5->OnExit = [this](QObject*) {
        if (!visualizacao && EmEdicaoOuInsercao(Q()))
            PoeSeExiste(Q(), "RAZAO_SOCIAL_EMPRESA",
                        ValorSql(QStringLiteral("SELECT /*PRG# 6774*/ RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                 {{"E", Q().FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}}));
    };
    t->DBEdit_Moeda->OnExit = [this](QObject*) {
        if (!visualizacao && EmEdicaoOuInsercao(Q()))
            PoeSeExiste(Q(), "DESCRICAO_INDICE",
                        ValorSql(QStringLiteral("SELECT /*PRG# 6774*/ DESCRICAO FROM TORKA_FIN.INDICE WHERE CODIGO_INDICE = :I"),
                                 {{"I", Q().FieldByName(QStringLiteral("CODIGO_INDICE")).Value()}}));
    };
    t->DBEdit_Empenho->OnExit = [this](QObject*) { EmpenhoCabecalhoExit(); };
    t->DBEdit_ObjetoCusto->OnExit = [this](QObject*) { ObjetoCustoCabecalhoExit(); };
    t->DBEdit32->OnExit = [this](QObject*) {
        const Variant id = Q().FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).Value();
        if (visualizacao || !EmEdicaoOuInsercao(Q()) || id.AsFloat() == 0)
            return;
        PoeSeExiste(Q(), "PROPRIEDADE_RURAL",
                    ValorSql(QStringLiteral("SELECT /*PRG# 6774*/ DESCRICAO FROM TORKA_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P"),
                             {{"P", id}}));
    };
    t->edtModalidadeTransporte->OnExit = [this](QObject*) { ModalidadeTransporteExit(); };
    t->DBEdit_OrigemFrete->OnExit = [this](QObject*) { CidadeFreteExit("ORIGEM_FRETE", "CID_ORIG_DESC"); };
    t->DBEdit_DestinoFrete->OnExit = [this](QObject*) { CidadeFreteExit("DESTINO_FRETE", "CID_DEST_DESC"); };
    t->DBEdit_Transportadora->OnExit = [this](QObject*) {
        if (visualizacao || !EmEdicaoOuInsercao(Q()) || Q().FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).AsFloat() == 0)
            return;
        PoeSeExiste(Q(), "RAZAO_SOCIAL_TRANSPORTADORA",
                    ValorSql(QStringLiteral("SELECT /*PRG# 6774*/ NVL(RAZAO_SOCIAL, ' ') FROM TORKA_VEN.TRANSPORTADORA WHERE "
                                            "SEQUENCIAL_TRANSPORTADORA = :T"),
                             {{"T", Q().FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).Value()}}));
    };
}

void TF_NotasEntradaDetalhe::ParteExit()
{
    if (visualizacao || !EmEdicaoOuInsercao(Q()))
        return;
    const bool cliente = tela->DBEdit1->DataField() == QLatin1String("CGC_CLIENTE");
    const QString cgc = Q().FieldByName(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR")).AsString().trimmed();
    db::Query q;
    q.SQL().SetText(cliente ? QStringLiteral("SELECT /*PRG# 6774*/ CODIGO_CLIENTE, RAZAO_SOCIAL, CAST(NULL AS NUMBER) FROM TORKA_FIN.CLIENTE "
                                             "WHERE CGC = :CGC ORDER BY CODIGO_CLIENTE")
                            : QStringLiteral("SELECT /*PRG# 6774*/ CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE FROM TORKA_MAT.FORNECEDOR "
                                             "WHERE CGC = :CGC ORDER BY CODIGO_FORNECEDOR"));
    q.ParamByName(QStringLiteral("CGC")).SetAsString(cgc);
    q.Open();
    const bool achou = !cgc.isEmpty() && !q.Eof();
    const Variant codigo = achou ? q.Fields(0).Value() : Variant();
    const Variant nome = achou ? q.Fields(1).Value() : Variant();
    if (cliente) {
        for (const char* c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR"})
            PoeSeExiste(Q(), c, Variant());
        PoeSeExiste(Q(), "CODIGO_CLIENTE", codigo);
        PoeSeExiste(Q(), "RAZAO_SOCIAL_CLIENTE", nome);
    } else {
        PoeSeExiste(Q(), "CODIGO_FORNECEDOR", codigo);
        PoeSeExiste(Q(), "RAZAO_SOCIAL_FORNECEDOR", nome);
        PoeSeExiste(Q(), "ID_ENTIDADE", achou ? q.Fields(2).Value() : Variant());
    }
    PoeSeExiste(Q(), "CODIGO_CLIENTE_FORNECEDOR", codigo);
    PoeSeExiste(Q(), "NOME_CLIENTE_FORNECEDOR", nome);
}

void TF_NotasEntradaDetalhe::verifica_conta_contabil()
{
    const bool travado =
        items::AplicaRegraConta(Q(), items::LeFatosConta(Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value(),
                                                         Q().FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()));
    tela->DBEdit_ObjetoCusto->SetReadOnly(travado);
    tela->b_objeto_custo->setEnabled(!travado);
}

void TF_NotasEntradaDetalhe::EmpenhoCabecalhoExit()
{
    if (visualizacao || !EmEdicaoOuInsercao(Q()))
        return;
    const Variant empenho = Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    db::Query e;
    e.SQL().SetText(QStringLiteral("SELECT /*PRG# 6774*/ DESCRICAO, NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM TORKA_GER.EMPENHO "
                                   "WHERE CODIGO_EMPENHO = :EMPENHO"));
    e.ParamByName(QStringLiteral("EMPENHO")).SetValue(empenho);
    e.Open();
    PoeSeExiste(Q(), "DESCRICAO_EMPENHO", e.Eof() ? Variant() : e.Fields(0).Value());
    if (tela->DBEdit_Empenho->text().trimmed().isEmpty())
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil();
    const auto recusa = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK);
        if (tela->DBEdit_Empenho->isVisible() && tela->DBEdit_Empenho->isEnabled())
            tela->DBEdit_Empenho->setFocus();
        Abort();
    };
    if (e.Eof())
        return;
    if (e.Fields(1).AsInteger() == 0)
        recusa(QStringLiteral("Empenho Desativado!!"));
    if (e.Fields(2).AsInteger() == 0)
        recusa(QStringLiteral("Empenho não ativado para Financeiro!!"));
}

void TF_NotasEntradaDetalhe::ObjetoCustoCabecalhoExit()
{
    if (visualizacao || !EmEdicaoOuInsercao(Q()))
        return;
    const Variant objeto = Q().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value();
    db::Query o;
    o.SQL().SetText(QStringLiteral("SELECT /*PRG# 6774*/ DESCRICAO, NVL(ATIVO, 0) FROM TORKA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O"));
    o.ParamByName(QStringLiteral("O")).SetValue(objeto);
    o.Open();
    PoeSeExiste(Q(), "DESCRICAO_OBJETO_CUSTO", o.Eof() ? Variant() : o.Fields(0).Value());
    if (tela->DBEdit_ObjetoCusto->text().trimmed().isEmpty() || (!o.Eof() && o.Fields(1).AsInteger() == 1))
        return;
    ui::MessageDlg(QStringLiteral("Objeto de Custo não esta Ativo!!"), ui::MsgDlgType::Warning, ui::mbOK);
    if (tela->DBEdit_ObjetoCusto->isVisible() && tela->DBEdit_ObjetoCusto->isEnabled())
        tela->DBEdit_ObjetoCusto->setFocus();
    Abort();
}

// The modality's key, description and plate flag follow its typed code; an unknown code is
// refused. The plate fields show only for a modality that names a vehicle.
void TF_NotasEntradaDetalhe::ModalidadeTransporteExit()
{
    if (visualizacao || Q().State() != db::DataSetState::Edit)
        return;
    const QString codigo = Q().FieldByName(QStringLiteral("CODIGO_MODALIDADE_TRANSPORTE")).AsString().trimmed();
    if (codigo.isEmpty()) {
        PoeSeExiste(Q(), "ID_MODALIDADE_TRANSPORTE", Variant());
        PoeSeExiste(Q(), "DESCRICAO_MODALIDADE_TRANSP", Variant());
        PoeSeExiste(Q(), "UTILIZA_PLACA", Variant(0));
        return;
    }
    db::Query m;
    m.SQL().SetText(QStringLiteral("SELECT /*PRG# 6774*/ ID_MODALIDADE_TRANSPORTE, DESCRICAO_MODALIDADE_TRANSP, NVL(UTILIZA_PLACA, 0) "
                                   "FROM TORKA_MAT.MODALIDADE_TRANSPORTE WHERE CODIGO_MODALIDADE_TRANSPORTE = :C"));
    m.ParamByName(QStringLiteral("C")).SetAsString(codigo);
    m.Open();
    if (m.Eof()) {
        ui::MessageDlg(QStringLiteral("Modalidade de Transporte não encontrada!"), ui::MsgDlgType::Warning, ui::mbOK);
        if (tela->edtModalidadeTransporte->isVisible() && tela->edtModalidadeTransporte->isEnabled())
            tela->edtModalidadeTransporte->setFocus();
        Abort();
    }
    PoeSeExiste(Q(), "ID_MODALIDADE_TRANSPORTE", m.Fields(0).Value());
    PoeSeExiste(Q(), "DESCRICAO_MODALIDADE_TRANSP", m.Fields(1).Value());
    PoeSeExiste(Q(), "UTILIZA_PLACA", m.Fields(2).Value());
    const bool placa = m.Fields(2).AsInteger() == 1;
    for (QWidget* w : {static_cast<QWidget*>(tela->DBEdit_Placa), static_cast<QWidget*>(tela->DBEdit_UFPlaca),
                       static_cast<QWidget*>(tela->lblPlaca)})
        w->setVisible(placa);
}

// A freight city's name follows its code (empty for an unknown one).
void TF_NotasEntradaDetalhe::CidadeFreteExit(const char* coluna, const char* descricao)
{
    if (visualizacao || !EmEdicaoOuInsercao(Q()))
        return;
    PoeSeExiste(Q(), descricao,
                ValorSql(QStringLiteral("SELECT /*PRG# 6774*/ DESCRICAO FROM TORKA_FIN.CIDADE WHERE ID_CIDADE = :C"),
                         {{"C", Q().FieldByName(QLatin1String(coluna)).Value()}}));
}

} // namespace torka::purchasing
