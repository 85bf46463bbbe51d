// The client form's tab "Localização": the coordinates of the main and the billing address,
// typed as text through the coordinates' key filter, each pair opened in the web map (the
// endpoint is the installation's setting [Mapas] Endereco) or, with either blank, the warning.
#pragma once

#include <QUrl>
#include <QWidget>

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class CadastroCliente;

// The web map's address: the setting [Mapas] Endereco, https://www.google.com/ unless set.
QUrl EnderecoMapaWeb();

class AbaLocalizacaoCliente : public QWidget {
public:
    AbaLocalizacaoCliente(QWidget* parent, CadastroCliente& cliente);

    // The map of the pair of columns, through the shell; the warning when either is blank.
    void MostraMapa(const char* latitude, const char* longitude);

    CadastroCliente& cliente;
    ui::DBEdit* dbeLatitude;
    ui::DBEdit* dbeLongitude;
    ui::DBEdit* dbeLatitudeCobranca;
    ui::DBEdit* dbeLongitudeCobranca;
    ui::SpeedButton* btnMapsPrincipal;
    ui::SpeedButton* btnMapsCobranca;
};

} // namespace torka::registry
