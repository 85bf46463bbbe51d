-- TORKA_RH: the GPS payment codes a tax modality names.
CREATE TABLE torka_rh.parametro_pagamento_inss (
  id_parametro_pagamento_inss  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo                       VARCHAR2(4),
  descricao                    VARCHAR2(500)
);
