#!/usr/bin/env python3
"""Flow coefficient Kv of a control valve passing dry saturated steam, by IEC 60534-2-1.

The reference of tst_steamvalve: the sizing of a compressible flow of python3-fluids
(fluids.control_valve.size_control_valve_g) with the state of the steam at the inlet from
python3-iapws (IAPWS-IF97: temperature, viscosity and compressibility factor of dry
saturated steam at the inlet pressure). Both are Debian packages that scripts/setup.sh
installs; a missing one is an error, not a reason to skip.

Usage: iec_steam_kv.py FLOW P1 P2 [P1 P2 ...]
  FLOW    steam mass flow, kg/h
  P1, P2  inlet and outlet pressure, kgf/cm2, absolute (1 kgf/cm2 = 98066,5 Pa): the
          program's steam volumes 1,6908 x P^-0,9405 are those of saturated steam at the
          absolute pressure P (at 6 kgf/cm2 0,3135 m3/kg against 0,3214 by IAPWS-IF97;
          read as gauge pressure the steam would have 0,2766), so the reference takes the
          pressures the same way.

Prints a JSON list, one object per point in the order given:
  {"P1", "P2", "kv" (m3/h), "choked", "T" (K), "mu" (Pa s), "Z"}
"""

import json
import sys

from fluids.constants import R, atm
from fluids.control_valve import size_control_valve_g
from iapws import IAPWS97

KGF_CM2 = 98066.5       # Pa in 1 kgf/cm2
MOLAR_MASS = 18.015     # g/mol, water
GAMMA = 1.33            # ratio of specific heats of steam
XT = 0.72               # pressure differential ratio factor of the valve at choked flow
NORMAL_T = 273.15       # K: the flow is given at 0 °C and 1 atm, as size_control_valve_g asks


def iec_kv(flow_kg_h, p1, p2):
    p1_pa = p1 * KGF_CM2
    p2_pa = p2 * KGF_CM2
    steam = IAPWS97(P=p1_pa / 1e6, x=1)
    normal_density = atm * MOLAR_MASS / 1000 / (R * NORMAL_T)  # kg/m3, ideal gas
    q_normal = flow_kg_h / 3600 / normal_density                # m3/s at 0 °C and 1 atm
    result = size_control_valve_g(T=steam.T, MW=MOLAR_MASS, mu=steam.mu, gamma=GAMMA, Z=steam.Z,
                                  P1=p1_pa, P2=p2_pa, Q=q_normal, xT=XT, full_output=True)
    return {"P1": p1, "P2": p2, "kv": result["Kv"], "choked": bool(result["choked"]),
            "T": steam.T, "mu": steam.mu, "Z": steam.Z}


def main(argv):
    if len(argv) < 4 or len(argv) % 2 != 0:
        sys.exit("usage: iec_steam_kv.py FLOW P1 P2 [P1 P2 ...]")
    flow = float(argv[1])
    values = [float(v) for v in argv[2:]]
    points = [iec_kv(flow, values[i], values[i + 1]) for i in range(0, len(values), 2)]
    json.dump(points, sys.stdout)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main(sys.argv)
