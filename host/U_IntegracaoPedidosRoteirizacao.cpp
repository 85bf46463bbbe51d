#include "host/U_IntegracaoPedidosRoteirizacao.h"

#include "ui_U_IntegracaoPedidosRoteirizacao.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace torka::host {

namespace {

const char* const kSqlPedidos = R"SQL(SELECT P.SEQUENCIAL_PEDIDO, C.RAZAO_SOCIAL, T.DESCRICAO DESCRICAO_TIPO_CLIENTE, P.DATA_ENTREGA
  FROM TORKA_VEN.PEDIDO P
  JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)
  LEFT JOIN TORKA_FIN.TIPO_CLIENTE T ON T.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE
 WHERE P.CODIGO_EMPRESA = :EMPRESA
   AND P.SEQUENCIAL_ROMANEIO IS NULL
   AND NVL(P.SITUACAO, ' ') NOT IN ('C', 'R')
 ORDER BY P.SEQUENCIAL_PEDIDO)SQL";

const char* const kSqlVeiculos = R"SQL(SELECT CODIGO_EQUIPAMENTO CODIGO, DESCRICAO, PLACA
  FROM TORKA_FRO.EQUIPAMENTO
 WHERE ATIVO_INATIVO = 'A'
 ORDER BY CODIGO_EQUIPAMENTO)SQL";

const char* const kSqlParametros = "SELECT FRETE_PADRAO FROM TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA";

void preparaGrade(QTableView* grade, ui::DatasetModel& modelo, db::DataSource& fonte, std::vector<ui::GridColumn> colunas)
{
    modelo.SetColumns(std::move(colunas));
    modelo.ReadOnly = true;
    modelo.SetDataSource(&fonte);
    grade->setModel(&modelo);
    grade->verticalHeader()->hide();
    for (int c = 0; c < static_cast<int>(modelo.Columns().size()); ++c)
        grade->setColumnWidth(c, modelo.Columns()[static_cast<size_t>(c)].Width);
}

} // namespace

TF_IntegracaoPedidosRoteirizacao::TF_IntegracaoPedidosRoteirizacao(int empresa, QWidget* owner, const QString& databaseName)
    : ui::Form(owner), Q_Pedidos(databaseName), Q_Veiculos(databaseName), Q_Parametros(databaseName), empresa_(empresa)
{
    Ui_TF_IntegracaoPedidosRoteirizacao tela;
    tela.setupUi(this);
    ui::UiBinder(*this).Apply();
    CloseOnEscape = true;
    edtRomaneio = tela.edtRomaneio;
    grdPedidos = tela.grdPedidos;
    grdVeiculos = tela.grdVeiculos;
    lblFrete = tela.lblFrete;
    memoRetorno = tela.memoRetorno;
    btnEnviaPedidos = tela.btnEnviaPedidos;
    btnEnviaCarga = tela.btnEnviaCarga;
    btnProcessaRetorno = tela.btnProcessaRetorno;
    btnCancelaRota = tela.btnCancelaRota;
    btnFechar = tela.btnFechar;

    Q_Pedidos.SQL().SetText(QString::fromUtf8(kSqlPedidos));
    Q_Veiculos.SQL().SetText(QString::fromUtf8(kSqlVeiculos));
    Q_Parametros.SQL().SetText(QString::fromUtf8(kSqlParametros));
    preparaGrade(grdPedidos, modeloPedidos_, DS_Pedidos,
                 {ui::GridColumn::Of("SEQUENCIAL_PEDIDO", "Pedido", 90), ui::GridColumn::Of("RAZAO_SOCIAL", "Cliente", 260),
                  ui::GridColumn::Of("DESCRICAO_TIPO_CLIENTE", "Tipo de Cliente", 160),
                  ui::GridColumn::Of("DATA_ENTREGA", "Entrega", 90)});
    preparaGrade(grdVeiculos, modeloVeiculos_, DS_Veiculos,
                 {ui::GridColumn::Of("CODIGO", "Código", 70), ui::GridColumn::Of("DESCRICAO", "Veículo", 220),
                  ui::GridColumn::Of("PLACA", "Placa", 90)});

    ui::ConnectHandler(btnEnviaPedidos, &QPushButton::clicked, this, [this] { Executa(QStringLiteral("Envia Pedidos")); });
    ui::ConnectHandler(btnEnviaCarga, &QPushButton::clicked, this, [this] { Executa(QStringLiteral("Envia Carga")); });
    ui::ConnectHandler(btnProcessaRetorno, &QPushButton::clicked, this, [this] { Executa(QStringLiteral("Processa Retorno")); });
    ui::ConnectHandler(btnCancelaRota, &QPushButton::clicked, this, [this] { Executa(QStringLiteral("Cancelar Rotas")); });
    ui::ConnectHandler(btnFechar, &QPushButton::clicked, this, [this] { Close(); });
    OnShow = [this](QObject*) { ui::Guard(this, [this] { Atualiza(); }); };
}

void TF_IntegracaoPedidosRoteirizacao::Atualiza()
{
    for (db::Query* q : {&Q_Pedidos, &Q_Parametros}) {
        q->Close();
        q->ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa_);
        q->Open();
    }
    Q_Veiculos.Close();
    Q_Veiculos.Open();
    lblFrete->setText(QStringLiteral("Frete padrão: ") + FretePadrao());
}

QString TF_IntegracaoPedidosRoteirizacao::valorAtual(const QTableView* grade, const ui::DatasetModel& modelo, const db::Query& q,
                                                     int coluna) const
{
    const QModelIndex atual = grade->currentIndex();
    if (!atual.isValid() || !q.Active())
        return {};
    return q.RowValue(modelo.DatasetRow(atual.row()), coluna).AsString();
}

double TF_IntegracaoPedidosRoteirizacao::Romaneio() const { return edtRomaneio->text().trimmed().toDouble(); }

QString TF_IntegracaoPedidosRoteirizacao::DescricaoTipoCliente() const
{
    return valorAtual(grdPedidos, modeloPedidos_, Q_Pedidos, 2);
}

int TF_IntegracaoPedidosRoteirizacao::CodigoVeiculo() const
{
    return valorAtual(grdVeiculos, modeloVeiculos_, Q_Veiculos, 0).toInt();
}

QString TF_IntegracaoPedidosRoteirizacao::FretePadrao() const
{
    return Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.Fields(0).AsString() : QString();
}

void TF_IntegracaoPedidosRoteirizacao::Retorno(const QString& texto) { memoRetorno->setPlainText(texto); }

QStringList TF_IntegracaoPedidosRoteirizacao::pedidosSelecionados() const
{
    QList<int> linhas;
    for (const QModelIndex& i : grdPedidos->selectionModel()->selectedRows())
        linhas << i.row();
    if (linhas.isEmpty() && grdPedidos->currentIndex().isValid())
        linhas << grdPedidos->currentIndex().row();
    std::sort(linhas.begin(), linhas.end());
    QStringList pedidos;
    for (const int linha : linhas)
        pedidos << Q_Pedidos.RowValue(modeloPedidos_.DatasetRow(linha), 0).AsString();
    return pedidos;
}

void TF_IntegracaoPedidosRoteirizacao::Executa(const QString& botao)
{
    if (botao == u"Envia Pedidos") {
        const QStringList pedidos = pedidosSelecionados();
        if (pedidos.isEmpty()) {
            ui::MessageDlg(QStringLiteral("Nenhum pedido foi selecionado."), ui::MsgDlgType::Warning, ui::mbOK);
            return;
        }
        // The orders to send, on the session the library shares.
        db::Query lista(Q_Pedidos.DatabaseName());
        lista.SQL().SetText(QStringLiteral("DELETE FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1"));
        lista.ExecSQL();
        lista.SQL().SetText(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :NUMERO)"));
        for (const QString& p : pedidos) {
            lista.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(p.toDouble());
            lista.ExecSQL();
        }
    }
    botao_ = botao;
    if (RunExport)
        RunExport(this);
    Atualiza();
}

} // namespace torka::host

#include "moc_U_IntegracaoPedidosRoteirizacao.cpp"
