# Starts the screen reader with every debug line written at once to the log, under this
# interpreter's process name: its own launcher refuses to start beside another of the same
# user, and its --replace ends them, so runs side by side would stop each other.
#   python3 screen_reader_launcher.py <prefs folder> <debug log>
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[2], 'w', buffering=1, encoding='utf-8')

from orca import orca  # noqa: E402 (after the debug settings, which it reads)

manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
