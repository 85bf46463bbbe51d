#include "host/U_Escolha_Documentos.h"

#include "ui_U_Escolha_Documentos.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace torka::host {

ListaDocumentos TitulosParaBoleto()
{
    ListaDocumentos l;
    l.Titulo = QStringLiteral("Títulos para boleto");
    l.Sql = QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, C.RAZAO_SOCIAL, T.DATA_VENCIMENTO, T.VALOR "
        "FROM TORKA_FIN.TITULO_RECEBER T "
        "JOIN TORKA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
        "LEFT JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
        "WHERE T.CODIGO_EMPRESA = TORKA.PKG_TORKA.Get_Empresa AND T.DATA_BAIXA IS NULL AND EC.TIPO = 'CO' "
        "AND (:BUSCA IS NULL OR UPPER(T.NUMERO_TITULO) LIKE '%' || :BUSCA || '%' OR UPPER(C.RAZAO_SOCIAL) LIKE '%' || :BUSCA || '%') "
        "ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO");
    l.Colunas = {ui::GridColumn::Of("NUMERO_TITULO", "Número", 110), ui::GridColumn::Of("RAZAO_SOCIAL", "Cliente", 300),
                 ui::GridColumn::Of("DATA_VENCIMENTO", "Vencimento", 90), ui::GridColumn::Of("VALOR", "Valor", 100)};
    return l;
}

ListaDocumentos NotasDeSaida()
{
    ListaDocumentos l;
    l.Titulo = QStringLiteral("Notas de saída");
    l.Sql = QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL "
        "FROM TORKA_MAT.NOTA_SAIDA N "
        "WHERE N.CODIGO_EMPRESA = TORKA.PKG_TORKA.Get_Empresa "
        "AND (:BUSCA IS NULL OR TO_CHAR(N.NOTA_SAIDA) LIKE '%' || :BUSCA || '%') "
        "ORDER BY N.NOTA_SAIDA, N.SERIE");
    l.Colunas = {ui::GridColumn::Of("NOTA_SAIDA", "Nota", 110), ui::GridColumn::Of("SERIE", "Série", 60),
                 ui::GridColumn::Of("DATA_EMISSAO", "Emissão", 90), ui::GridColumn::Of("VALOR_TOTAL", "Valor", 100)};
    return l;
}

TF_Escolha_Documentos::TF_Escolha_Documentos(ListaDocumentos lista, QWidget* owner, const QString& databaseName)
    : ui::Form(owner), Q_Documentos(databaseName)
{
    Ui_TF_Escolha_Documentos tela;
    tela.setupUi(this);
    ui::UiBinder(*this).Apply();
    CloseOnEscape = true;
    edtBusca = tela.edtBusca;
    b_procurar = tela.b_procurar;
    grdDocumentos = tela.grdDocumentos;
    lblSelecionados = tela.lblSelecionados;
    b_ok = tela.b_ok;
    b_cancelar = tela.b_cancelar;
    SetCaption(lista.Titulo);

    Q_Documentos.Name = QStringLiteral("Q_Documentos");
    Q_Documentos.SQL().SetText(lista.Sql);
    modelo_.SetColumns(std::move(lista.Colunas));
    modelo_.ReadOnly = true;
    modelo_.SetDataSource(&DS_Documentos);
    grdDocumentos->setModel(&modelo_);
    grdDocumentos->verticalHeader()->hide();
    for (int c = 0; c < static_cast<int>(modelo_.Columns().size()); ++c)
        grdDocumentos->setColumnWidth(c, modelo_.Columns()[static_cast<size_t>(c)].Width);

    ui::ConnectHandler(b_procurar, &QPushButton::clicked, this, [this] { b_procurarClick(); });
    ui::ConnectHandler(edtBusca, &QLineEdit::returnPressed, this, [this] { b_procurarClick(); });
    ui::ConnectHandler(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    ui::ConnectHandler(grdDocumentos, &QTableView::doubleClicked, this, [this] { b_okClick(); });
    ui::ConnectHandler(b_cancelar, &QPushButton::clicked, this, [this] { Close(); });
    OnShow = [this](QObject*) { ui::Guard(this, [this] { b_procurarClick(); }); };
}

QString TitulosEscolhidos::Texto() const
{
    return Chaves.isEmpty() ? QString()
                            : QStringLiteral("%1 título(s): %2").arg(Chaves.size()).arg(Numeros.join(QStringLiteral(", ")));
}

TitulosEscolhidos EscolheTitulosParaBoleto(QWidget* owner)
{
    auto* escolha = new TF_Escolha_Documentos(TitulosParaBoleto(), owner);
    TitulosEscolhidos t;
    t.Chaves = escolha->Escolhe();
    t.Numeros = escolha->Numeros();
    escolha->Free();
    return t;
}

QStringList TF_Escolha_Documentos::Escolhe()
{
    escolhidos_.clear();
    numeros_.clear();
    ShowModal();
    return escolhidos_;
}

void TF_Escolha_Documentos::b_procurarClick()
{
    Q_Documentos.Close();
    const QString busca = edtBusca->text().trimmed().toUpper();
    Q_Documentos.ParamByName(QStringLiteral("BUSCA")).SetValue(busca.isEmpty() ? Variant() : Variant(busca));
    Q_Documentos.Open();
    grdDocumentos->selectionModel()->clearSelection();
}

QStringList TF_Escolha_Documentos::colunaDosSelecionados(int coluna) const
{
    QList<int> linhas;
    for (const QModelIndex& i : grdDocumentos->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    // Read from the row without moving the cursor.
    QStringList valores;
    for (const int linha : linhas)
        valores << Q_Documentos.RowValue(modelo_.DatasetRow(linha), coluna).AsString();
    return valores;
}

// The key is the statement's first column.
QStringList TF_Escolha_Documentos::Selecionados() const { return colunaDosSelecionados(0); }

void TF_Escolha_Documentos::b_okClick()
{
    const QStringList chaves = Selecionados();
    if (chaves.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento foi selecionado."), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    escolhidos_ = chaves;
    numeros_ = colunaDosSelecionados(1);
    Close();
}

} // namespace torka::host

#include "moc_U_Escolha_Documentos.cpp"
