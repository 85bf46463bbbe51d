#include "registry/entities/clients/details/AbaLocalizacaoCliente.h"

#include "ui_AbaLocalizacaoCliente.h"

#include "core/U_TORKA_Arquivos.h"
#include "core/ConfiguracaoInstalacao.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/LigacaoAbaCliente.h"
#include "registry/entities/clients/details/ContatosCliente.h"

#include <QSettings>

namespace torka::registry {

QUrl EnderecoMapaWeb()
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    const QString endereco = settings.value(QStringLiteral("Mapas/Endereco")).toString().trimmed();
    return QUrl(endereco.isEmpty() ? QStringLiteral("https://www.google.com/") : endereco);
}

AbaLocalizacaoCliente::AbaLocalizacaoCliente(QWidget* parent, CadastroCliente& c) : QWidget(parent), cliente(c)
{
    Ui_AbaLocalizacaoCliente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("tsLocalizacao"));
    dbeLatitude = tela.dbeLatitude;
    dbeLongitude = tela.dbeLongitude;
    dbeLatitudeCobranca = tela.dbeLatitudeCobranca;
    dbeLongitudeCobranca = tela.dbeLongitudeCobranca;
    btnMapsPrincipal = tela.btnMapsPrincipal;
    btnMapsCobranca = tela.btnMapsCobranca;
    LigaAbaAoCliente(parent, this, cliente.dsCliente);
    for (ui::DBEdit* e : {dbeLatitude, dbeLongitude, dbeLatitudeCobranca, dbeLongitudeCobranca})
        e->OnKeyDown = [e](QObject*, int& tecla, Qt::KeyboardModifiers modificadores) {
            // Copy, paste and cut (control keys) and the keys that type nothing pass.
            if ((modificadores & Qt::ControlModifier) || tecla < 0x20 || tecla > 0x7e)
                return;
            QChar c(tecla);
            FiltraTeclaCoordenada(e->text(), c);
            if (c.isNull())
                tecla = 0;
        };
    btnMapsPrincipal->OnClick = [this](QObject*) { MostraMapa("LATITUDE", "LONGITUDE"); };
    btnMapsCobranca->OnClick = [this](QObject*) { MostraMapa("LATITUDE_COBRANCA", "LONGITUDE_COBRANCA"); };
}

void AbaLocalizacaoCliente::MostraMapa(const char* latitude, const char* longitude)
{
    const db::Query& q = cliente.qryCliente;
    if (auto url = MapaDoCliente(EnderecoMapaWeb(), q.FieldByName(QLatin1String(latitude)).AsString(),
                                 q.FieldByName(QLatin1String(longitude)).AsString()))
        ShellAtual().abre(url->toString(QUrl::FullyEncoded));
}

} // namespace torka::registry
