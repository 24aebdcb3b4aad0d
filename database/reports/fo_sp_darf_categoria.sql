-- Whether an employee category belongs to the choice of the DARF screens:
-- 0 employees, 1 pro-labore (directors), 2 self-employed, 3 every category
-- but 000. OUT_PASSA 1 or 0; always one row.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_DARF_CATEGORIA (
    IN_SELECAO SMALLINT,
    IN_FUNCAT VARCHAR(3))
RETURNS (
    OUT_PASSA SMALLINT)
AS
DECLARE VARIABLE VCAT VARCHAR(3);
BEGIN
    VCAT = TRIM(COALESCE(IN_FUNCAT, ''));
    OUT_PASSA = 0;
    IF (IN_SELECAO = 0 AND VCAT IN ('101', '102', '103', '105', '106', '201', '202')) THEN
        OUT_PASSA = 1;
    ELSE IF (IN_SELECAO = 1 AND VCAT IN ('721', '722')) THEN
        OUT_PASSA = 1;
    ELSE IF (IN_SELECAO = 2 AND VCAT IN ('201', '202', '304', '701', '711', '731')) THEN
        OUT_PASSA = 1;
    ELSE IF (IN_SELECAO = 3 AND VCAT <> '000' AND VCAT <> '') THEN
        OUT_PASSA = 1;
    SUSPEND;
END^

SET TERM ; ^
